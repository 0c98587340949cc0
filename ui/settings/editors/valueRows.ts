import type { SettingsParams } from "../../store";

/** A numeric parameter as the panel shows it: a slider and a text box over the same shown value. */
export interface ValueRow {
  /** Label above the slider; rows without one take the editor's heading as their name. */
  label?: string;
  /** Member of a record field, or undefined for a number field. */
  member?: string;
  min: number;
  max: number;
  step: number;
  /** Stored value → shown value. */
  shown: (stored: number) => number;
  /** Shown value → stored value. */
  stored: (shown: number) => number;
  /** Typed values are kept within these (shown) bounds. */
  bounded?: boolean;
}

/** The editors made of value rows, by tab key. */
export interface ValueEditorSpec {
  heading: string;
  field: keyof SettingsParams;
  rows: ValueRow[];
  /** Text boxes 80 px wide instead of 40. */
  wideBoxes?: boolean;
}

const same = (value: number) => value;
const scaled = (factor: number) => ({
  shown: (stored: number) => stored * factor,
  stored: (shown: number) => shown / factor,
});

/** Camera speeds are edited in thousandths and pinned at both ends of their range. */
export function cameraNavSpeedFromShown(shown: number): number {
  const speed = shown / 1000;
  if (speed * 1000 >= 20) return 0.02;
  if (speed * 1000 <= 0) return 0;
  return speed;
}

const mrRow = (member: "x" | "y" | "z", sign: string): ValueRow => ({
  label: `Distance from the camera to the window (works when ${member.toUpperCase()} ${sign})`,
  member,
  min: 1,
  max: 10,
  step: 0.1,
  shown: same,
  stored: same,
});

const cameraRow = (member: "x" | "y" | "z"): ValueRow => ({
  label: `Axis ${member.toUpperCase()}`,
  member,
  min: 0,
  max: 20,
  step: 1,
  shown: (stored) => stored * 1000,
  stored: cameraNavSpeedFromShown,
  bounded: true,
});

const stickyRow = (member: "xDistance" | "yDistance" | "zDistance", axis: string): ValueRow => ({
  label: `Distance(pixels) of sticking along the ${axis}-axis`,
  member,
  min: 10,
  max: 200,
  step: 5,
  shown: same,
  stored: same,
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
    rows: [{ min: 0, max: 20, step: 1, ...scaled(100) }],
  },
  MoveOffDistance: {
    heading: "Distance of movement beyond the window boundaries when fullscreen mode is active",
    field: "moveOffDistanceInFullscreen",
    rows: [{ min: 25, max: 500, step: 5, shown: same, stored: same }],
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
      { label: "Axis Y", member: "y", min: 3, max: 15, step: 0.5, shown: same, stored: same },
      // The depth is negative; the panel edits its magnitude.
      { label: "Axis Z", member: "z", min: 3, max: 15, step: 0.5, ...scaled(-1) },
    ],
    wideBoxes: true,
  },
  TitleFontSize: {
    heading: "Font Size Value",
    field: "titleFontSize",
    rows: [{ min: 16, max: 36, step: 1, shown: same, stored: same, bounded: true }],
  },
  ZoomInertiaSettings: {
    heading: "Zoom Inertia Value",
    field: "zoomInertiaValue",
    rows: [{ min: 1.5, max: 30, step: 0.5, ...scaled(100), bounded: true }],
  },
};

/** The number boxes of the "WindowPeekSettings" editor, by the field each edits. */
export const PEEK_ROWS = {
  coefficientWindowPeeking: {
    label: "Adjusted Distance from Window A to Window B ",
    min: 0.7,
    max: 5,
    step: 0.1,
    shown: same,
    stored: same,
    bounded: true,
  },
  differenceBetweenWindowPeeking: {
    label: "Trigger Windows Peeking Value",
    min: 50,
    max: 300,
    step: 1,
    shown: same,
    stored: same,
    bounded: true,
  },
} as const satisfies Partial<Record<keyof SettingsParams, ValueRow>>;

/** Every value row of the panel with the field of the settings it edits. */
export const FIELD_ROWS: readonly { field: keyof SettingsParams; row: ValueRow }[] = [
  ...Object.values(VALUE_EDITORS).flatMap(({ field, rows }) => rows.map((row) => ({ field, row }))),
  ...Object.values(STICKY_ROWS).map((row) => ({ field: "stickyWindows" as const, row })),
  ...Object.entries(PEEK_ROWS).map(([field, row]) => ({ field: field as keyof typeof PEEK_ROWS, row })),
];

type Numbers = Record<string, number>;

/** Reads a row's stored value from a field that is a number or a record of numbers. */
export const memberOf = (field: unknown, row: ValueRow): number =>
  row.member === undefined ? (field as number) : (field as Numbers)[row.member];

/** Replaces a row's value in the field; a record keeps its other members. */
export const withMember = (field: unknown, row: ValueRow, stored: number): unknown =>
  row.member === undefined ? stored : { ...(field as Numbers), [row.member]: stored };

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

/** Keeps a typed value within the row's range; NaN passes unchanged. */
export function withinBounds(row: ValueRow, shown: number): number {
  if (!row.bounded) return shown;
  if (shown < row.min) return row.min;
  if (shown > row.max) return row.max;
  return shown;
}

/** The stored value for a control's value (a slider's or a box's text). */
export function storedValue(row: ValueRow, value: number): number {
  return row.stored(withinBounds(row, value));
}

/** Drops the binary noise of the conversions (0.07 × 100 is 7.000000000000001) for display. */
export function displayed(value: number): number {
  return Number.isFinite(value) ? Number(value.toPrecision(12)) : value;
}
