import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import type { Vec3, WindowRecord } from "./types";
import { defaultSettingsParams, SETTINGS_TABS, type SettingsParams } from "./settingsParams";
import { inFieldOrder } from "./settingsRestore";
import { portalEntered } from "./portalTravel";
import { snapshotRestored } from "./workspaceSnapshot";

export interface SettingsState {
  activeTab: string;
  tabs: readonly string[];
  params: SettingsParams;
}

export function settingsStateWith(params: SettingsParams): SettingsState {
  return { activeTab: "MagneticRepulsion", tabs: SETTINGS_TABS, params };
}

const settingsSlice = createSlice({
  name: "settings_main",
  // The store is always created with the state restored from storage; this is only its shape.
  initialState: settingsStateWith(defaultSettingsParams),
  reducers: {
    setActiveTab(state, action: PayloadAction<string>) {
      state.activeTab = action.payload;
    },
    /** Replaces the whole record (no merge); the store writes it through to storage. */
    setParams(state, action: PayloadAction<SettingsParams>) {
      state.params = inFieldOrder(action.payload);
    },
    /** Not written at once: storage follows within the write delay, one write for a burst (settingsPersistence). */
    setPlaneDatas(state, action: PayloadAction<WindowRecord[]>) {
      state.params.planeDatas = action.payload;
    },
    /** Stored like setPlaneDatas. */
    setCameraSavedPositions(state, action: PayloadAction<Vec3[]>) {
      state.params.cameraSavedPositions = action.payload;
    },
  },
  extraReducers: (builder) =>
    builder
      .addCase(portalEntered, (state, action) => {
        state.params.lastPortalKey = action.payload.portalIndex;
      })
      .addCase(snapshotRestored, (state, action) => {
        state.params.planeDatas = action.payload.planeDatas;
        state.params.cameraSavedPositions = action.payload.cameraSavedPositions;
      }),
});

export const { setActiveTab, setParams, setPlaneDatas, setCameraSavedPositions } = settingsSlice.actions;
export const settingsReducer = settingsSlice.reducer;
