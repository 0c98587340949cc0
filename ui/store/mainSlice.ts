import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import type { AppEntry } from "./types";
import { initialApps } from "./catalog";
import { snapshotRestored } from "./workspaceSnapshot";

export interface CustomThemeBG {
  top: string;
  bot: string;
}

export interface MainState {
  selectedProperty: unknown;
  selectedApp: AppEntry | null;
  /** "none", or "bottools" while the launcher is open; anything but "none" dims the interface. */
  overlayType: string;
  apps: AppEntry[];
  /** The four-letter text "null" until a theme is applied. */
  theme: string;
  customThemeBG: CustomThemeBG;
}

export const initialMainState: MainState = {
  selectedProperty: null,
  selectedApp: null,
  overlayType: "none",
  apps: [...initialApps],
  theme: "null",
  customThemeBG: { top: "", bot: "" },
};

export interface CustomThemeBgPayload {
  type: string;
  color: string;
}

const mainSlice = createSlice({
  name: "main",
  initialState: initialMainState,
  reducers: {
    setSelectProperty(state, action: PayloadAction<unknown>) {
      state.selectedProperty = action.payload;
    },
    setSelectApp(state, action: PayloadAction<AppEntry | null>) {
      state.selectedApp = action.payload;
    },
    setOverlayType(state, action: PayloadAction<string>) {
      state.overlayType = action.payload;
    },
    setAppsList(state, action: PayloadAction<AppEntry[]>) {
      state.apps = action.payload;
    },
    setTheme(state, action: PayloadAction<string>) {
      state.theme = action.payload;
    },
    setCustomThemeBg(state, action: PayloadAction<CustomThemeBgPayload>) {
      state.theme = "custom";
      const { type, color } = action.payload;
      if (type === "top" || type === "bot") {
        state.customThemeBG = { ...state.customThemeBG, [type]: color };
      }
    },
    resetMain() {
      return initialMainState;
    },
  },
  extraReducers: (builder) =>
    builder.addCase(snapshotRestored, (state, action) => {
      Object.assign(state, action.payload.main);
    }),
});

export const { setSelectProperty, setSelectApp, setOverlayType, setAppsList, setTheme, setCustomThemeBg, resetMain } =
  mainSlice.actions;
export const mainReducer = mainSlice.reducer;
