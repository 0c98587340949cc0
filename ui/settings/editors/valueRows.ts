import type { SettingsParams } from "../../store";
import { NUMBER_SCALES, withinBounds, type NumberScale } from "../../store/settingsBounds";

/** A stored number as the panel shows it: a slider and a text box over the same shown value. */
export interface ValueRow extends NumberScale {
  /** Label above the slider; rows without one take the editor's heading as their name. */
  label?: string;
}

/** The editors made of value rows, by tab key. */
export interface ValueEditorSpec {
  heading: string;
  field: keyof SettingsParams;
  rows: ValueRow[];
  /** Text boxes 80 px wide instead of 40. */
  wideBoxes?: boolean;
}

const { mrDistances, cameraNavSpeed, stickyWindows, defaultWinPosition } = NUMBER_SCALES;

const mrRow = (member: "x" | "y" | "z", sign: string): ValueRow => ({
  label: `Distance from the camera to the window (works when ${member.toUpperCase()} ${sign})`,
  ...mrDistances[member],
});

const cameraRow = (member: "x" | "y" | "z"): ValueRow => ({ label: `Axis ${member.toUpperCase()}`, ...cameraNavSpeed[member] });

const stickyRow = (member: "xDistance" | "yDistance" | "zDistance", axis: string): ValueRow => ({
  label: `Distance(pixels) of sticking along the ${axis}-axis`,
  ...stickyWindows[member],
});

/** The distance rows of the "StickyWindows" editor, by axis; the editor places a toggle above each. */
export const STICKY_ROWS = {
  X: stickyRow("xDistance", "X"),
  Y: stickyRow("yDistance", "Y"),
  Z: stickyRow("zDistance", "Z"),
} as const;

export const VALUE_EDITORS: Readonly<Record<string, ValueEditorSpec>> = {
  MagneticRepulsion: {
    heading: "Magnetic repulsion effect",
    field: "mrDistances",
    rows: [mrRow("x", ">"), mrRow("y", ">"), mrRow("z", "<")],
  },
  MoveOffScreen: {
    heading: "Speed of movement beyond the screen boundaries",
    field: "speedMoveOffScreen",
    rows: [NUMBER_SCALES.speedMoveOffScreen],
  },
  MoveOffDistance: {
    heading: "Distance of movement beyond the window boundaries when fullscreen mode is active",
    field: "moveOffDistanceInFullscreen",
    rows: [NUMBER_SCALES.moveOffDistanceInFullscreen],
  },
  CameraNav: {
    heading: "Camera navigation speed (XYZ)",
    field: "cameraNavSpeed",
    rows: [cameraRow("x"), cameraRow("y"), cameraRow("z")],
    wideBoxes: true,
  },
  DefaultWinLoc: {
    heading: "Set the default windows location on Y and Z axis",
    field: "defaultWinPosition",
    rows: [
      { label: "Axis Y", ...defaultWinPosition.y },
      { label: "Axis Z", ...defaultWinPosition.z },
    ],
    wideBoxes: true,
  },
  TitleFontSize: {
    heading: "Font Size Value",
    field: "titleFontSize",
    rows: [NUMBER_SCALES.titleFontSize],
  },
  ZoomInertiaSettings: {
    heading: "Zoom Inertia Value",
    field: "zoomInertiaValue",
    rows: [NUMBER_SCALES.zoomInertiaValue],
  },
};

/** The number boxes of the "WindowPeekSettings" editor, by the field each edits. */
export const PEEK_ROWS = {
  coefficientWindowPeeking: { label: "Adjusted Distance from Window A to Window B ", ...NUMBER_SCALES.coefficientWindowPeeking },
  differenceBetweenWindowPeeking: { label: "Trigger Windows Peeking Value", ...NUMBER_SCALES.differenceBetweenWindowPeeking },
} as const satisfies Partial<Record<keyof SettingsParams, ValueRow>>;

/** The standard number conversion: empty text gives 0, text that is no number gives NaN. */
export const numberFromText = (text: string): number => Number(text);

/** What a box's text is: a number, the start of one still being typed, or text that is no number. */
export type TypedText = { kind: "number"; value: number } | { kind: "unfinished" } | { kind: "refused" };

// A sign, a lone point, or a mantissa whose exponent has no digits yet: more typing can make a number.
const UNFINISHED = /^\s*[+-]?(\.?|(\d+\.?\d*|\.\d+)[eE][+-]?)\s*$/;

/**
 * Reads a box's text. Only finite numbers are taken: a not-a-number or infinite value would reach
 * the camera and the layout effects as it is, and nothing draws after that.
 */
export function readTyped(text: string): TypedText {
  const value = numberFromText(text);
  if (Number.isFinite(value)) return { kind: "number", value };
  return UNFINISHED.test(text) ? { kind: "unfinished" } : { kind: "refused" };
}

/** The stored value for a control's value (a slider's or a box's text). */
export function storedValue(row: ValueRow, value: number): number {
  return row.stored(withinBounds(row, value));
}

/** Drops the binary noise of the conversions (0.07 × 100 is 7.000000000000001) for display. */
export function displayed(value: number): number {
  return Number.isFinite(value) ? Number(value.toPrecision(12)) : value;
}
