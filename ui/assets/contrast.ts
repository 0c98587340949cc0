// Contrast between colours as the accessibility guidelines measure it, for the focus ring's checks.

/** An sRGB colour's red, green and blue, each 0–255. */
export type Rgb = readonly [number, number, number];

const HEX = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i;
const FUNCTIONAL = /^rgba?\(\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*(?:,\s*[\d.]+\s*)?\)$/i;
/** Each colour written in a CSS value: hex or rgb()/rgba(). */
const ANY_COLOUR = /#[0-9a-f]{3}(?:[0-9a-f]{3})?\b|rgba?\([^)]*\)/gi;

/** "#rgb", "#rrggbb", "rgb(r, g, b)" or "rgba(r, g, b, a)" (the alpha is left out: the colours measured are opaque). */
export function parseColour(text: string): Rgb | null {
  const hex = HEX.exec(text.trim());
  if (hex) {
    const digits = hex[1].length === 3 ? [...hex[1]].map((d) => d + d) : hex[1].match(/../g)!;
    return [0, 1, 2].map((i) => parseInt(digits[i], 16)) as unknown as Rgb;
  }
  const functional = FUNCTIONAL.exec(text.trim());
  return functional ? [Number(functional[1]), Number(functional[2]), Number(functional[3])] : null;
}

/** Every colour a CSS value names (a gradient's stops, a shadow's colours), in order. */
export function coloursIn(value: string): Rgb[] {
  return (value.match(ANY_COLOUR) ?? []).map(parseColour).filter((colour): colour is Rgb => colour !== null);
}

const linear = (channel: number): number => {
  const c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
};

/** Relative luminance: 0 for black, 1 for white. */
export function luminance([r, g, b]: Rgb): number {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/** From 1 (the same lightness) to 21 (black on white), whichever of the two is lighter. */
export function contrastRatio(a: Rgb, b: Rgb): number {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}
