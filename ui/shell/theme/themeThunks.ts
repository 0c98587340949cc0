import { setCustomThemeBg, setTheme, updateParams, type AppThunk } from "../../store";
import { customGradient, fixedThemeBackground, setPageBackground } from "./pageBackground";

/** The theme menu's choice. Custom only brings back the stored colours; the colour rows do the rest. */
export function chooseTheme(theme: string): AppThunk {
  return (dispatch, getState) => {
    const params = getState().settings.params;
    dispatch(setTheme(theme));
    if (theme === "custom") {
      dispatch(setCustomThemeBg({ type: "top", color: params.customThemeBG.top }));
      dispatch(setCustomThemeBg({ type: "bot", color: params.customThemeBG.bot }));
      return;
    }
    dispatch(updateParams({ theme }));
    const background = fixedThemeBackground(theme, params.ConstColorValue);
    if (background !== null) setPageBackground(background);
  };
}

/** Stores the custom theme as the chosen one (the "Custom" label, the colour rows). */
export function storeCustomChoice(): AppThunk {
  return (dispatch) => dispatch(updateParams({ theme: "custom" }));
}

/** When the colour rows appear: the custom theme with the stored colours, shown and stored. */
export function openCustomColors(): AppThunk {
  return (dispatch, getState) => {
    dispatch(storeCustomChoice());
    const { customThemeBG } = getState().settings.params;
    dispatch(setCustomThemeBg({ type: "top", color: customThemeBG.top }));
    dispatch(setCustomThemeBg({ type: "bot", color: customThemeBG.bot }));
    dispatch(showCustomColors());
  };
}

/**
 * Shows the live custom colours on the page and stores them. Reads the store at the moment it
 * runs, never a rendered copy: a copy taken before the stored colours were applied would store
 * empty colours.
 */
export function showCustomColors(): AppThunk {
  return (dispatch, getState) => {
    const { customThemeBG } = getState().main;
    setPageBackground(customGradient(customThemeBG));
    dispatch(updateParams({ customThemeBG }));
  };
}
