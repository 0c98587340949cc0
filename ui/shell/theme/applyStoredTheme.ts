import { setCustomThemeBg, setTheme, type AppThunk } from "../../store";
import { customGradient, fixedThemeBackground, setPageBackground } from "./pageBackground";

/**
 * Applies the stored theme once, when the workspace first appears. A stored name that is none of
 * the three themes leaves `main.theme` at "null" and the style sheet's background in place.
 */
export function applyStoredTheme(): AppThunk {
  return (dispatch, getState) => {
    const { theme, customThemeBG, ConstColorValue } = getState().settings.params;
    if (theme === "custom") {
      dispatch(setCustomThemeBg({ type: "top", color: customThemeBG.top }));
      dispatch(setCustomThemeBg({ type: "bot", color: customThemeBG.bot }));
      setPageBackground(customGradient(customThemeBG));
      return;
    }
    const background = fixedThemeBackground(theme, ConstColorValue);
    if (background === null) return;
    dispatch(setTheme(theme));
    setPageBackground(background);
  };
}
