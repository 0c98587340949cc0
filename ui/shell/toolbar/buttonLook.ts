import { COLORS } from "../../assets/colors";

/** What the pointer has done to a toolbar button so far. */
export interface PointerState {
  hovered: boolean;
  held: boolean;
  iconColor: string;
}

export type PointerEventKind = "enter" | "move" | "leave" | "down" | "up";

const ICON_IDLE = "#72777C";
const ICON_HOVER = "#3D89E8";
const ICON_PRESSED = "#FFFFFF";
/** The nero colour token's value: an icon's stroke takes no custom property. */
const ACTIVE_ICON = "#1E1E1E";

export const initialPointerState: PointerState = { hovered: false, held: false, iconColor: ICON_IDLE };

/**
 * The icon colour follows the pointer. After a release the icon stays grey until the pointer moves
 * again, so the colour tells the user the press went through.
 */
export function nextPointerState(state: PointerState, event: PointerEventKind): PointerState {
  switch (event) {
    case "enter":
      return { ...state, hovered: true, iconColor: ICON_HOVER };
    case "move":
      return state.held ? { ...state, hovered: true } : { ...state, hovered: true, iconColor: ICON_HOVER };
    case "leave":
      return { hovered: false, held: false, iconColor: ICON_IDLE };
    case "down":
      return { ...state, held: true, iconColor: ICON_PRESSED };
    case "up":
      return { ...state, held: false, iconColor: ICON_IDLE };
  }
}

export interface ButtonLook {
  background: string;
  labelColor: string;
  iconColor: string;
}

export function buttonLook(state: PointerState, active: boolean): ButtonLook {
  // Dark on blue: white small text on it is too faint to read (2.3:1), and an active button stays so for long.
  if (active) return { background: COLORS.blueSky, labelColor: COLORS.nero, iconColor: ACTIVE_ICON };
  return {
    background: state.held ? COLORS.blueSky : state.hovered ? COLORS.aliceBlue : "transparent",
    labelColor: state.held ? "#FFFFFF" : COLORS.gray,
    iconColor: state.iconColor,
  };
}
