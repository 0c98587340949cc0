import { describe, expect, it } from "vitest";
import { initialMainState, mainReducer, setCustomThemeBg } from "./mainSlice";

describe("setCustomThemeBg", () => {
  const start = { ...initialMainState, theme: "dark", customThemeBG: { top: "#111111", bot: "#222222" } };

  it.each([
    ["top", { top: "#abcdef", bot: "#222222" }],
    ["bot", { top: "#111111", bot: "#abcdef" }],
    ["middle", { top: "#111111", bot: "#222222" }],
  ])("with type %s switches to the custom theme and sets only that colour", (type, colours) => {
    const next = mainReducer(start, setCustomThemeBg({ type, color: "#abcdef" }));
    expect(next.theme).toBe("custom");
    expect(next.customThemeBG).toEqual(colours);
    if (type === "middle") expect(next.customThemeBG).toBe(start.customThemeBG);
  });
});
