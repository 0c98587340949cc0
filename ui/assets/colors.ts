/**
 * The style sheet's colour tokens (defined once, as custom properties in style.css), for inline
 * styles.
 */
export const COLORS = {
  blueSky: "var(--blue-sky)",
  aliceBlue: "var(--alice-blue)",
  blueAlice: "var(--blue-alice)",
  lightblue: "var(--lightblue)",
  solitude: "var(--solitude)",
  trout: "var(--trout)",
  smoke: "var(--smoke)",
  gray: "var(--gray)",
  nero: "var(--nero)",
} as const;

/**
 * Blue for text and buttons that carry text on white: the sky blue of the tokens is too faint to read
 * there (contrast 2.3:1); this one is 5.9:1.
 */
export const READABLE_BLUE = "#0B6AA2";

/** The font of every control. */
export const CONTROL_FONT = "Manrope, sans-serif";
