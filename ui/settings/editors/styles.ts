import type { CSSProperties } from "react";
import { COLORS, CONTROL_FONT } from "../../assets/colors";

export const editorHeading: CSSProperties = {
  fontSize: 18,
  fontWeight: 600,
  lineHeight: "24px",
  margin: "0 0 16px",
};

/** Pill buttons of the panel: tab buttons, sticky toggles, the Config buttons. */
export function pillButton(on: boolean, width: number, height: number, radius: number): CSSProperties {
  return {
    width,
    height,
    border: "none",
    borderRadius: radius,
    fontFamily: CONTROL_FONT,
    fontSize: 14,
    fontWeight: 500,
    cursor: "pointer",
    background: on ? COLORS.blueSky : COLORS.solitude,
    // Dark on the light blue: white on it is too faint to read.
    color: on ? COLORS.nero : COLORS.trout,
    flexShrink: 0,
  };
}
