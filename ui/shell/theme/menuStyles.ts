import type { CSSProperties } from "react";
import { COLORS, CONTROL_FONT } from "../../assets/colors";

export const menuBox: CSSProperties = {
  background: "#FFFFFF",
  border: `2px solid ${COLORS.lightblue}`,
  borderRadius: 8,
};

export const menuLabel: CSSProperties = {
  fontFamily: CONTROL_FONT,
  fontSize: 14,
  fontWeight: 600,
  color: COLORS.gray,
  whiteSpace: "nowrap",
};
