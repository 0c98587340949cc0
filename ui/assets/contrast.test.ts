import { describe, expect, it } from "vitest";
import { CONST_COLOR_VALUE } from "../store/settingsParams";
import { coloursIn, contrastRatio, parseColour, type Rgb } from "./contrast";

const WHITE: Rgb = [255, 255, 255];
const BLACK: Rgb = [0, 0, 0];

describe("contrast", () => {
  it.each([
    ["#fff", WHITE],
    ["#1E3A8A", [30, 58, 138]],
    ["rgb(65, 183, 234)", [65, 183, 234]],
    ["rgba(211,209,233,1)", [211, 209, 233]],
    ["rgba(0, 0, 0, 0)", BLACK],
    ["blue", null],
    ["#12345", null],
  ])("reads %s", (text, expected) => {
    expect(parseColour(text)).toEqual(expected);
  });

  it("finds the stops of the themes' gradients and the colours of a shadow", () => {
    expect(coloursIn(CONST_COLOR_VALUE.dark)).toEqual([BLACK, BLACK, [241, 241, 241]]);
    expect(coloursIn("rgb(30, 58, 138) 0px 0px 0px 2px, rgb(255, 255, 255) 0px 0px 0px 4px")).toEqual([[30, 58, 138], WHITE]);
  });

  it.each([
    ["black on white, the most there is", BLACK, WHITE, 21],
    ["a colour on itself", [65, 183, 234] as Rgb, [65, 183, 234] as Rgb, 1],
    // The guidelines' own worked values: #767676 is the lightest grey with 4.5:1 on white.
    ["#767676 on white", parseColour("#767676")!, WHITE, 4.54],
    ["#777777 on white, just under", parseColour("#777777")!, WHITE, 4.48],
  ])("%s", (_, a, b, ratio) => {
    expect(contrastRatio(a, b)).toBeCloseTo(ratio, 2);
    expect(contrastRatio(b, a)).toBe(contrastRatio(a, b));
  });
});
