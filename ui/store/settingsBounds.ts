import type { SettingsParams } from "./settingsParams";

/**
 * The scale of a stored number as it is edited: its range and step in shown units, and the
 * conversions between the stored and the shown value. The Dev Settings panel builds its sliders
 * from these; the restore at start keeps bounded numbers within them.
 */
export interface NumberScale {
  /** Member of a record field, or undefined for a number field. */
  member?: string;
  min: number;
  max: number;
  step: number;
  /** Stored value → shown value. */
  shown: (stored: number) => number;
  /** Shown value → stored value. */
  stored: (shown: number) => number;
  /** Values are kept within these (shown) bounds; the others only limit a slider's travel. */
  bounded?: boolean;
}

const same = (value: number) => value;
const scaled = (factor: number) => ({
  shown: (stored: number) => stored * factor,
  stored: (shown: number) => shown / factor,
});

/** Camera speeds are edited in thousandths and pinned at both ends of their range. */
function cameraNavSpeedFromShown(shown: number): number {
  const speed = shown / 1000;
  if (speed * 1000 >= 20) return 0.02;
  if (speed * 1000 <= 0) return 0;
  return speed;
}

const repulsion = (member: "x" | "y" | "z"): NumberScale => ({ member, min: 1, max: 10, step: 0.1, shown: same, stored: same });

const cameraSpeed = (member: "x" | "y" | "z"): NumberScale => ({
  member,
  min: 0,
  max: 20,
  step: 1,
  shown: (stored) => stored * 1000,
  stored: cameraNavSpeedFromShown,
  bounded: true,
});

const sticking = (member: "xDistance" | "yDistance" | "zDistance"): NumberScale => ({
  member,
  min: 10,
  max: 200,
  step: 5,
  shown: same,
  stored: same,
});

/** The scale of every stored number the panel edits, by field and, in a record, by member. */
export const NUMBER_SCALES = {
  mrDistances: { x: repulsion("x"), y: repulsion("y"), z: repulsion("z") },
  speedMoveOffScreen: { min: 0, max: 20, step: 1, ...scaled(100) },
  moveOffDistanceInFullscreen: { min: 25, max: 500, step: 5, shown: same, stored: same },
  cameraNavSpeed: { x: cameraSpeed("x"), y: cameraSpeed("y"), z: cameraSpeed("z") },
  stickyWindows: { xDistance: sticking("xDistance"), yDistance: sticking("yDistance"), zDistance: sticking("zDistance") },
  defaultWinPosition: {
    y: { member: "y", min: 3, max: 15, step: 0.5, shown: same, stored: same },
    // The depth is negative; the panel edits its magnitude.
    z: { member: "z", min: 3, max: 15, step: 0.5, ...scaled(-1) },
  },
  titleFontSize: { min: 16, max: 36, step: 1, shown: same, stored: same, bounded: true },
  zoomInertiaValue: { min: 1.5, max: 30, step: 0.5, ...scaled(100), bounded: true },
  coefficientWindowPeeking: { min: 0.7, max: 5, step: 0.1, shown: same, stored: same, bounded: true },
  differenceBetweenWindowPeeking: { min: 50, max: 300, step: 1, shown: same, stored: same, bounded: true },
} satisfies { [Field in keyof SettingsParams]?: NumberScale | Record<string, NumberScale> };

const isScale = (entry: NumberScale | Record<string, NumberScale>): entry is NumberScale => "min" in entry;

/** Every scale with the field it belongs to. */
const FIELD_SCALES: readonly { field: keyof SettingsParams; scale: NumberScale }[] = Object.entries(NUMBER_SCALES).flatMap(
  ([field, entry]: [string, NumberScale | Record<string, NumberScale>]) =>
    (isScale(entry) ? [entry] : Object.values(entry)).map((scale) => ({ field: field as keyof SettingsParams, scale })),
);

type Numbers = Record<string, number>;

/** Reads a scale's stored value from a field that is a number or a record of numbers. */
export const memberOf = (field: unknown, scale: NumberScale): number =>
  scale.member === undefined ? (field as number) : (field as Numbers)[scale.member];

/** Replaces a scale's value in the field; a record keeps its other members. */
export const withMember = (field: unknown, scale: NumberScale, stored: number): unknown =>
  scale.member === undefined ? stored : { ...(field as Numbers), [scale.member]: stored };

/** Keeps a shown value within the scale's range when it is bounded; NaN passes unchanged. */
export function withinBounds(scale: NumberScale, shown: number): number {
  if (!scale.bounded) return shown;
  if (shown < scale.min) return scale.min;
  if (shown > scale.max) return scale.max;
  return shown;
}

/**
 * The settings with every bounded number brought within its bounds. A stored record may hold
 * values the panel would never store (edited by hand, or written by an older interface), and some
 * of them break the scene: a zoom inertia above 2 makes the glide diverge.
 */
export function withinStoredBounds(params: SettingsParams): SettingsParams {
  let kept = params;
  for (const { field, scale } of FIELD_SCALES) {
    const value = memberOf(kept[field], scale);
    if (typeof value !== "number") continue;
    const shown = scale.shown(value);
    const bounded = withinBounds(scale, shown);
    // Only a value out of bounds is converted back: in bounds, the round trip could add binary noise.
    if (bounded !== shown) kept = { ...kept, [field]: withMember(kept[field], scale, scale.stored(bounded)) };
  }
  return kept;
}
