// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { CONST_COLOR_VALUE, createAppStore, memoryStorage } from "../../store";
import { applyStoredTheme } from "./applyStoredTheme";
import { customGradient } from "./pageBackground";

// No inline background: the style sheet's shows.
const SHEET_BACKGROUND = "";

/** The text as the page's style parser normalises it (colours become rgb()). */
function normalised(background: string): string {
  const probe = document.createElement("div");
  probe.style.background = background;
  return probe.style.background;
}

describe("start-up theme application", () => {
  beforeEach(() => {
    document.body.removeAttribute("style");
  });

  it.each([
    ["light", {}, "light", CONST_COLOR_VALUE.light, { top: "", bot: "" }],
    ["dark", {}, "dark", CONST_COLOR_VALUE.dark, { top: "", bot: "" }],
    [
      "custom",
      { customThemeBG: { top: "#3D89E8", bot: "#ffffff" } },
      "custom",
      "linear-gradient(180deg, #3D89E8 0%, #3D89E8 50%, #ffffff 100%)",
      { top: "#3D89E8", bot: "#ffffff" },
    ],
    ["sepia", {}, "null", SHEET_BACKGROUND, { top: "", bot: "" }],
  ])("stored theme %s", (theme, extra, mainTheme, background, customThemeBG) => {
    const store = createAppStore(memoryStorage({ settings: JSON.stringify({ theme, ...extra }) }));
    store.dispatch(applyStoredTheme());
    expect(store.getState().main.theme).toBe(mainTheme);
    expect(store.getState().main.customThemeBG).toEqual(customThemeBG);
    expect(document.body.style.background).toBe(normalised(background));
  });

  it("a custom gradient keeps the top colour plain over the upper half", () => {
    expect(customGradient({ top: "#ff0000", bot: "#00ff00" })).toBe(
      "linear-gradient(180deg, #ff0000 0%, #ff0000 50%, #00ff00 100%)",
    );
  });
});
