import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import type { Vec3 } from "./types";
import { portalEntered } from "./portalTravel";

export interface NavigationState {
  maxBoundX: number;
  minBoundX: number;
  maxBoundY: number;
  minBoundY: number;
  maxBoundZ: number;
  minBoundZ: number;
  /** "none", "forward", "backward" or "sideways". */
  isCameraMove: string;
  /** "none", "sideways" (across the view), "forward" or "backward" (in depth). */
  isWindowMove: string;
  /** While true, window lists written through setWindowsUnlessFullScreen are dropped. */
  isFullScreenWindow: boolean;
  isSwitchingFullScreen: boolean;
  isCameraAnimationEnabled: boolean;
  cameraTargetPosition: Vec3;
  zLimitCam: number | null;
  speedFactorCam: number;
}

export const initialNavigationState: NavigationState = {
  maxBoundX: 1000,
  minBoundX: -1000,
  maxBoundY: 1000,
  minBoundY: -1,
  maxBoundZ: 1000,
  minBoundZ: -1000,
  isCameraMove: "none",
  isWindowMove: "none",
  isFullScreenWindow: false,
  isSwitchingFullScreen: false,
  isCameraAnimationEnabled: true,
  cameraTargetPosition: { x: 0, y: 2, z: 5 },
  zLimitCam: null,
  speedFactorCam: 10,
};

export interface IsMovingPayload {
  type: string;
  value: string;
}

const navigationSlice = createSlice({
  name: "navigation",
  initialState: initialNavigationState,
  reducers: {
    setIsMoving(state, action: PayloadAction<IsMovingPayload>) {
      const { type, value } = action.payload;
      if (type === "camera") state.isCameraMove = value;
      else if (type === "window") state.isWindowMove = value;
    },
    setFullScreenWindow(state, action: PayloadAction<boolean>) {
      state.isFullScreenWindow = action.payload;
    },
    setSwitchingFullscreen(state, action: PayloadAction<boolean>) {
      state.isSwitchingFullScreen = action.payload;
    },
    setCameraAnimationEnabled(state, action: PayloadAction<boolean>) {
      state.isCameraAnimationEnabled = action.payload;
    },
    setCameraTargetPosition(state, action: PayloadAction<Vec3>) {
      // Copied: callers often pass a live three.js vector that keeps changing after the dispatch.
      const { x, y, z } = action.payload;
      state.cameraTargetPosition = { x, y, z };
    },
    setZLimitCamera(state, action: PayloadAction<number | null>) {
      state.zLimitCam = action.payload;
    },
    setSpeedFactorCamera(state, action: PayloadAction<number>) {
      state.speedFactorCam = action.payload;
    },
    resetNavigation() {
      return initialNavigationState;
    },
  },
  extraReducers: (builder) =>
    builder.addCase(portalEntered, (state) => {
      // The new workspace's camera is placed, not glided to.
      state.isCameraAnimationEnabled = false;
    }),
});

export const {
  setIsMoving,
  setFullScreenWindow,
  setSwitchingFullscreen,
  setCameraAnimationEnabled,
  setCameraTargetPosition,
  setZLimitCamera,
  setSpeedFactorCamera,
  resetNavigation,
} = navigationSlice.actions;
export const navigationReducer = navigationSlice.reducer;
