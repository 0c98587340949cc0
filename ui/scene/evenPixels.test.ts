import { describe, expect, it } from "vitest";
import { evenPixels, evenStep, screenPixelsPerCssPixel } from "./evenPixels";

describe("sizes that put every centre on a whole screen pixel", () => {
  it("steps by the fewest CSS pixels that make an even number of screen pixels", () => {
    const cases: [scale: number, step: number][] = [
      [1, 2],
      [2, 1],
      [1.5, 4],
      [1.25, 8],
      [3, 2],
      [1.5000004, 4],
      [Math.PI, 2],
    ];
    expect(cases.map(([scale]) => [scale, evenStep(scale)])).toEqual(cases);
    expect(evenPixels({ width: 1001, height: 775 }, 4)).toEqual({ width: 1000, height: 776 });
  });

  it("counts the page's zoom, which devicePixelRatio leaves out", () => {
    const view = (devicePixelRatio: number, outerWidth: number, viewport: number | null) =>
      ({ devicePixelRatio, outerWidth, visualViewport: viewport === null ? null : { width: viewport } }) as unknown as Window;
    expect(screenPixelsPerCssPixel(view(1, 1280, 1280 / 1.5))).toBeCloseTo(1.5);
    expect(screenPixelsPerCssPixel(view(2, 640, 640))).toBe(2);
    expect(screenPixelsPerCssPixel(view(1, 0, 1280))).toBe(1);
    expect(screenPixelsPerCssPixel(view(1, 1280, null))).toBe(1);
  });
});
