// The workspace's keyboard map: one table that the key handler matches and the shortcut sheet lists.

export type KeyAction =
  | { kind: "pan"; dx: number; dy: number }
  | { kind: "depth"; direction: 1 | -1 }
  | { kind: "focusWindow"; step: 1 | -1 }
  | { kind: "fitAll" }
  | { kind: "frameFocused" }
  | { kind: "actualSize" }
  | { kind: "enter" }
  | { kind: "escape" }
  | { kind: "moveAcross"; dx: number; dy: number }
  | { kind: "moveDepth"; dz: number }
  | { kind: "resize"; dw: number; dh: number }
  | { kind: "close" }
  | { kind: "borderColour" }
  | { kind: "rename" }
  | { kind: "undo" }
  | { kind: "redo" }
  | { kind: "reopenClosed" }
  | { kind: "launcher" }
  | { kind: "overview" }
  | { kind: "shortcuts" };

/** One key with the modifiers that must be held; a modifier left out must not be held. */
export interface Chord {
  /** `KeyboardEvent.key`; for characters typed with Shift, the character itself ("?", "+"). */
  key?: string;
  /** `KeyboardEvent.code`, where the character depends on the layout (Shift+1 types "!" on some, "1" on none). */
  code?: string;
  shift?: boolean;
  alt?: boolean;
  control?: boolean;
}

export interface Shortcut {
  /** How the sheet names the keys. */
  keys: string;
  does: string;
  chords: readonly Chord[];
  action: KeyAction;
}

/** One wheel pan step, in wheel pixels: what a single notch of a mouse wheel sends. */
export const WHEEL_PAN_STEP = 100;
/** Shift+arrow pans this many steps. */
const FAST_PAN_STEPS = 5;
/** Alt+arrow moves a window this far across the view, in scene units. */
export const MOVE_ACROSS_STEP = 0.25;
/** Alt+PageUp / Alt+PageDown moves a window this far in depth. */
export const MOVE_DEPTH_STEP = 1;
/** Alt+Shift+arrow resizes a window by this many pixels. */
export const RESIZE_STEP_PX = 50;

// y is up in the scene, while wheel deltas (wheelY) grow downwards: up on the keyboard is a scroll up.
const arrows = [
  { key: "ArrowLeft", name: "Left", x: -1, y: 0, wheelY: 0 },
  { key: "ArrowRight", name: "Right", x: 1, y: 0, wheelY: 0 },
  { key: "ArrowUp", name: "Up", x: 0, y: 1, wheelY: -1 },
  { key: "ArrowDown", name: "Down", x: 0, y: -1, wheelY: 1 },
] as const;

const panShortcuts = (shift: boolean, steps: number): Shortcut[] =>
  arrows.map((a) => ({
    keys: `${shift ? "Shift+" : ""}${a.name}`,
    does: steps === 1 ? `Pan ${a.name.toLowerCase()}` : `Pan ${a.name.toLowerCase()} ${steps} steps`,
    chords: [{ key: a.key, shift }],
    action: { kind: "pan", dx: a.x * WHEEL_PAN_STEP * steps, dy: a.wheelY * WHEEL_PAN_STEP * steps },
  }));

export const KEYMAP: readonly Shortcut[] = [
  ...panShortcuts(false, 1),
  ...panShortcuts(true, FAST_PAN_STEPS),
  {
    keys: "+ or = or PageUp",
    does: "Move forward in depth",
    chords: [{ key: "+", shift: true }, { key: "+" }, { key: "=" }, { key: "PageUp" }],
    action: { kind: "depth", direction: -1 },
  },
  {
    keys: "- or PageDown",
    does: "Move backward in depth",
    chords: [{ key: "-" }, { key: "PageDown" }],
    action: { kind: "depth", direction: 1 },
  },
  { keys: "Tab", does: "Next window, then the toolbar", chords: [{ key: "Tab" }], action: { kind: "focusWindow", step: 1 } },
  { keys: "Shift+Tab", does: "Previous window", chords: [{ key: "Tab", shift: true }], action: { kind: "focusWindow", step: -1 } },
  { keys: "Shift+1", does: "Show every window", chords: [{ code: "Digit1", shift: true }], action: { kind: "fitAll" } },
  { keys: "Shift+2", does: "Show the focused window", chords: [{ code: "Digit2", shift: true }], action: { kind: "frameFocused" } },
  { keys: "Shift+3", does: "Overview of every workspace", chords: [{ code: "Digit3", shift: true }], action: { kind: "overview" } },
  { keys: "Shift+0", does: "Actual size of the focused window", chords: [{ code: "Digit0", shift: true }], action: { kind: "actualSize" } },
  { keys: "Enter", does: "Into the focused window, or through a portal", chords: [{ key: "Enter" }], action: { kind: "enter" } },
  {
    keys: "Escape",
    does: "Out of a window's page or panel, or the toolbar; out of a portal",
    chords: [{ key: "Escape" }],
    action: { kind: "escape" },
  },
  ...arrows.map<Shortcut>((a) => ({
    keys: `Alt+${a.name}`,
    does: `Move the window ${a.name.toLowerCase()}`,
    chords: [{ key: a.key, alt: true }],
    action: { kind: "moveAcross", dx: a.x * MOVE_ACROSS_STEP, dy: a.y * MOVE_ACROSS_STEP },
  })),
  {
    keys: "Alt+PageUp",
    does: "Move the window away",
    chords: [{ key: "PageUp", alt: true }],
    action: { kind: "moveDepth", dz: -MOVE_DEPTH_STEP },
  },
  {
    keys: "Alt+PageDown",
    does: "Move the window nearer",
    chords: [{ key: "PageDown", alt: true }],
    action: { kind: "moveDepth", dz: MOVE_DEPTH_STEP },
  },
  ...arrows.map<Shortcut>((a) => ({
    keys: `Alt+Shift+${a.name}`,
    does: a.x !== 0 ? (a.x > 0 ? "Make the window wider" : "Make the window narrower") : a.y < 0 ? "Make the window taller" : "Make the window shorter",
    chords: [{ key: a.key, alt: true, shift: true }],
    // Right and Down grow the window from its right and bottom edges; its top-left corner stays.
    action: { kind: "resize", dw: a.x * RESIZE_STEP_PX, dh: a.wheelY * RESIZE_STEP_PX },
  })),
  { keys: "Delete", does: "Close the focused window", chords: [{ key: "Delete" }], action: { kind: "close" } },
  // Caps Lock turns the letters round: both cases stand for the key.
  { keys: "C", does: "Choose the focused window's border colour", chords: [{ key: "c" }, { key: "C" }], action: { kind: "borderColour" } },
  { keys: "F2", does: "Rename the focused portal", chords: [{ key: "F2" }], action: { kind: "rename" } },
  {
    keys: "Control+Z",
    does: "Undo the last change to windows",
    chords: [{ key: "z", control: true }, { key: "Z", control: true }],
    action: { kind: "undo" },
  },
  {
    keys: "Control+Shift+Z",
    does: "Redo the change undone last",
    chords: [{ key: "Z", control: true, shift: true }, { key: "z", control: true, shift: true }],
    action: { kind: "redo" },
  },
  {
    keys: "Control+Shift+T",
    does: "Reopen the last closed window",
    chords: [{ key: "T", control: true, shift: true }, { key: "t", control: true, shift: true }],
    action: { kind: "reopenClosed" },
  },
  {
    keys: "/ or Control+K",
    does: "Open the launcher",
    chords: [{ key: "/" }, { key: "k", control: true }, { key: "K", control: true }],
    action: { kind: "launcher" },
  },
  { keys: "?", does: "List the shortcuts", chords: [{ key: "?", shift: true }, { key: "?" }], action: { kind: "shortcuts" } },
];

export interface KeyLike {
  key: string;
  code: string;
  shiftKey: boolean;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

const matches = (chord: Chord, event: KeyLike): boolean =>
  (chord.key === undefined || chord.key === event.key) &&
  (chord.code === undefined || chord.code === event.code) &&
  !!chord.shift === event.shiftKey &&
  !!chord.alt === event.altKey &&
  !!chord.control === event.ctrlKey &&
  !event.metaKey;

/** The shortcut a key press stands for, if any. */
export function shortcutFor(event: KeyLike, keymap: readonly Shortcut[] = KEYMAP): Shortcut | null {
  return keymap.find((s) => s.chords.some((c) => matches(c, event))) ?? null;
}
