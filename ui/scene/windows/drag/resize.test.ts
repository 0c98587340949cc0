import { describe, expect, it } from "vitest";
import { UNIT_SCALE as US } from "../../../store/units";
import { edgePointer, handlePlacements, resizeStep, type Handle, type ResizeState } from "./resize";

/** A window of `width` x `height` pixels with its top centre at (0, 5). */
function resize(handle: Handle, local: { x: number; y: number }, width = 1500, height = 800) {
  const state: ResizeState = { width, height, anchorX: 0, anchorY: 5 };
  const frame = { width: width / US, height: 100 / US + height / US };
  resizeStep(state, { handle, local, frame, unitScale: US, minBoundY: -1 });
  return { state, frame };
}

describe("resizing", () => {
  it("from the right edge keeps the left edge in place, in whole pixels", () => {
    const { state, frame } = resize("right", { x: 1500 / US / 2 + 0.5, y: -1 });
    expect(state.width).toBe(1500 + Math.round(0.5 * US));
    expect(state.anchorX - state.width / US / 2).toBeCloseTo(-frame.width / 2, 10);
  });

  it("from the left edge keeps the right edge in place", () => {
    const { state, frame } = resize("left", { x: -1500 / US / 2 - 0.3, y: -1 });
    expect(state.width).toBe(1500 + Math.round(0.3 * US));
    expect(state.anchorX + state.width / US / 2).toBeCloseTo(frame.width / 2, 2);
  });

  it("from the top raises the top with the pointer and keeps the bottom", () => {
    const { state } = resize("top", { x: 0, y: 0.2 });
    expect(state.height).toBe(800 + Math.round(0.2 * US));
    expect(state.anchorY).toBeCloseTo(5 + Math.round(0.2 * US) / US, 10);
  });

  it.each([
    ["width", "right", { x: 0, y: -1 }, { width: 1000 }],
    ["height", "bottom", { x: 0, y: 0 }, { height: 500 }],
    ["height, and the top stays put at the minimum", "top", { x: 0, y: -3 }, { height: 500, anchorY: 5 }],
  ] as const)("never goes below the minimum %s", (_n, handle, local, expected) => {
    expect(resize(handle, local).state).toMatchObject(expected);
  });

  it("refuses a height whose bottom would sink within one unit of the floor, and keeps the old one", () => {
    const { state } = resize("bottom", { x: 0, y: -(100 + 800) / US - 4 });
    expect(state).toEqual({ width: 1500, height: 800, anchorX: 0, anchorY: 5 });
  });

  it("places eight bands straddling the frame's edges, meeting at the corners without overlap", () => {
    const byName = Object.fromEntries(handlePlacements(4, 2.5, 0.1).map((h) => [h.handle, h]));
    expect(byName.top).toMatchObject({ x: 0, y: 0, width: 3.9, height: 0.1 });
    expect(byName.right).toMatchObject({ x: 2, y: -1.25, width: 0.1, height: 2.4 });
    expect(byName["bottom-left"]).toMatchObject({ x: -2, y: -2.5, width: 0.1, height: 0.1 });
    expect(Object.keys(byName)).toHaveLength(8);
  });
});

describe("a key's resize through the handles' step", () => {
  const byKey = (handle: "right" | "bottom", px: number, width: number, height: number, anchorY = 5) => {
    const state: ResizeState = { width, height, anchorX: 0, anchorY };
    const frame = { width: width / US, height: 100 / US + height / US };
    resizeStep(state, { handle, local: edgePointer(handle, frame, px / US), frame, unitScale: US, minBoundY: -1 });
    return state;
  };

  it.each([
    ["widens at the right, the left edge staying", "right", 50, 1500, 800, { width: 1550, height: 800, anchorX: 25 / US, anchorY: 5 }],
    ["stops narrowing at the smallest width", "right", -50, 1020, 800, { width: 1000, height: 800, anchorX: 0, anchorY: 5 }],
    ["lowers the bottom, the top staying", "bottom", 50, 1500, 800, { width: 1500, height: 850, anchorX: 0, anchorY: 5 }],
    ["stops shortening at the smallest height", "bottom", -50, 1500, 520, { width: 1500, height: 500, anchorX: 0, anchorY: 5 }],
  ] as const)("%s", (_, handle, px, width, height, expected) => {
    const state = byKey(handle, px, width, height);
    expect(state.width).toBe(expected.width);
    expect(state.height).toBe(expected.height);
    expect(state.anchorX).toBeCloseTo(expected.anchorX, 10);
    expect(state.anchorY).toBe(expected.anchorY);
  });

  it("refuses a height whose bottom would sink into the floor", () => {
    const state = byKey("bottom", 50, 1500, 800, 800 / US + 0.05);
    expect(state.height).toBe(800);
  });
});
