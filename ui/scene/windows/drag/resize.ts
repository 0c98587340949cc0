// Eight invisible handles around a window resize it from its edges and corners, in whole pixels,
// never below the smallest window, and never so tall that its bottom would sink into the floor.

import { TITLE_BAR_HEIGHT_PX } from "../titleBar";

export type Handle = "top" | "bottom" | "left" | "right" | "top-left" | "top-right" | "bottom-left" | "bottom-right";

export const MIN_WIDTH_PX = 1000;
export const MIN_HEIGHT_PX = 500;
/** A handle's band is this many page pixels thick, half of it outside the window's edge and half inside. */
export const HANDLE_BAND_PX = 8;

export interface HandlePlacement {
  handle: Handle;
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The frame the handles lie around, in scene units: the body's pixel size with the title bar above it. */
export function frameOf(size: { width: number; height: number }, unitScale: number): { width: number; height: number } {
  return { width: size.width / unitScale, height: (TITLE_BAR_HEIGHT_PX + size.height) / unitScale };
}

/**
 * The handles of a frame `w` wide and `h` high (title bar and body), relative to the window's top
 * centre: bands `band` units thick centred on the edges, the corners' squares where two bands cross.
 */
export function handlePlacements(w: number, h: number, band: number): HandlePlacement[] {
  const side = h - band;
  const across = w - band;
  const right = w / 2;
  const bottom = -h;
  return [
    { handle: "top", x: 0, y: 0, width: across, height: band },
    { handle: "bottom", x: 0, y: bottom, width: across, height: band },
    { handle: "left", x: -right, y: -h / 2, width: band, height: side },
    { handle: "right", x: right, y: -h / 2, width: band, height: side },
    { handle: "top-right", x: right, y: 0, width: band, height: band },
    { handle: "top-left", x: -right, y: 0, width: band, height: band },
    { handle: "bottom-right", x: right, y: bottom, width: band, height: band },
    { handle: "bottom-left", x: -right, y: bottom, width: band, height: band },
  ];
}

export const HANDLE_CURSORS: Record<Handle, string> = {
  left: "ew-resize",
  right: "ew-resize",
  top: "ns-resize",
  bottom: "ns-resize",
  "top-left": "nwse-resize",
  "bottom-right": "nwse-resize",
  "top-right": "nesw-resize",
  "bottom-left": "nesw-resize",
};

const isTop = (h: Handle) => h === "top" || h === "top-left" || h === "top-right";
const isBottom = (h: Handle) => h === "bottom" || h === "bottom-left" || h === "bottom-right";
const isLeft = (h: Handle) => h === "left" || h === "top-left" || h === "bottom-left";
const isRight = (h: Handle) => h === "right" || h === "top-right" || h === "bottom-right";

export interface ResizeState {
  width: number;
  height: number;
  anchorX: number;
  anchorY: number;
}

export interface ResizeInput {
  handle: Handle;
  /** The pointer on the window's depth plane, relative to the window's top centre (scene units). */
  local: { x: number; y: number };
  /** Frame size in scene units (title bar included in the height). */
  frame: { width: number; height: number };
  unitScale: number;
  minBoundY: number;
}

/**
 * One pointer move of a resize: the new pixel size and anchor position in `state` (changed in
 * place). Returns which sizes changed, so the caller marks the window as resized only then.
 */
export function resizeStep(state: ResizeState, input: ResizeInput): { vertical: boolean; horizontal: boolean } {
  const { handle, local, frame, unitScale } = input;
  // Offset from the dragged edge.
  let u = local.x;
  let v = local.y;
  if (isBottom(handle)) v += frame.height;
  if (isLeft(handle)) u += frame.width / 2;
  if (isRight(handle)) u -= frame.width / 2;
  const vertical = handle !== "left" && handle !== "right";
  const horizontal = handle !== "top" && handle !== "bottom";
  if (vertical) {
    const j = isTop(handle) ? 1 : -1;
    v = Math.round(v * unitScale) / unitScale;
    const height = Math.max(state.height + v * unitScale * j, MIN_HEIGHT_PX);
    const anchorY = j === 1 && height > MIN_HEIGHT_PX ? state.anchorY + v : state.anchorY;
    // A refused height leaves the window as it was, its top included.
    if (anchorY - height / unitScale > input.minBoundY + 1) {
      state.height = height;
      state.anchorY = anchorY;
    }
  }
  if (horizontal) {
    u = Math.round(u * unitScale) / unitScale;
    const j = isLeft(handle) ? 1 : -1;
    const width = Math.max(state.width - u * unitScale * j, MIN_WIDTH_PX);
    if (width > MIN_WIDTH_PX) state.anchorX += u / 2;
    state.width = width;
  }
  return { vertical, horizontal };
}

/**
 * The pointer, relative to the window's top centre, that drags the right edge (`by` > 0 widens) or
 * the bottom edge (`by` > 0 lowers it) `by` units from where it is: so a key resizes through the
 * handles' own step, with its minimum size and floor.
 */
export function edgePointer(handle: "right" | "bottom", frame: { width: number; height: number }, by: number): { x: number; y: number } {
  return handle === "right" ? { x: frame.width / 2 + by, y: 0 } : { x: 0, y: -frame.height - by };
}
