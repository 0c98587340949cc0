import { describe, expect, it } from "vitest";
import { ringWidthInWindowPixels } from "./keyboardRing";

describe("the keyboard ring's width in a window's pixels", () => {
  it.each([
    ["drawn at a quarter of its size", 250, 1000, 8],
    ["drawn at actual size", 1000, 1000, 2],
    ["drawn twice its size", 2000, 1000, 1],
  ])("%s", (_case, screen, layout, expected) => expect(ringWidthInWindowPixels(screen, layout)).toBeCloseTo(expected));

  it.each([
    [0, 1000],
    [250, 0],
    [Number.NaN, 1000],
  ])("has no answer for a box not laid out (%s on the screen, %s laid out)", (screen, layout) =>
    expect(ringWidthInWindowPixels(screen, layout)).toBeNull());
});
