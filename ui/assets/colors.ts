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

/** The font of every control. */
export const CONTROL_FONT = "Manrope, sans-serif";
