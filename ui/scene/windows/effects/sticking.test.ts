import { describe, expect, it } from "vitest";
import type { WindowRecord } from "../../../store";
import { defaultSettingsParams } from "../../../store/settingsParams";
import { newSticky, stickAcross, stickDepth, STICK_LOCK_MS, type StickInput } from "./sticking";

const win = (key: number, x: number, y: number, z: number, args: [number, number] = [4, 2.3]): WindowRecord => ({
  id: `w${key}`,
  key,
  name: "app_2",
  title: `W${key}`,
  position: { x, y, z },
  type: "content",
  args,
  show: true,
  borderColor: "#fff",
  workspaceKey: 10 + key,
});

const allow = defaultSettingsParams.stickyWindows;
const neighbour = win(0, 0, 3, -6);

/** One drag event: the pointer at page x `px`, projected to scene x `x` (the grab offset starts at 0). */
function dragger(dragged: WindowRecord, windows = [neighbour, dragged]) {
  const sticky = newSticky();
  const grab = { dx: 0, dy: 0 };
  const event = (px: number, x: number, now: number) => {
    const input: StickInput = {
      sticky,
      dragged,
      snap: { width: 4, height: 2.5 },
      windows,
      allow,
      pointer: { x: px, y: 400 },
      projected: { x, y: dragged.position.y },
      grab,
      edgeScrolling: false,
      now,
    };
    return stickAcross(input);
  };
  return { sticky, event };
}

describe("sticking across the view", () => {
  it("snaps to exactly the connect distance, holds for 40 px, lets go at 41 px and is locked for 500 ms", () => {
    const dragged = win(1, 4.1, 3.2, -6);
    const { sticky, event } = dragger(dragged);
    const connect = (4 + 4) / 2 + 0.05;
    expect(event(800, 4.1, 0).x).toBeCloseTo(connect, 10);
    expect(sticky.axis).toBe("x");
    expect(event(840, 4.2, 10).x).toBeCloseTo(connect, 10); // 40 px from the snap point
    const freed = event(841, 4.2, 20);
    expect(freed.x).not.toBeCloseTo(connect, 3);
    expect(sticky).toMatchObject({ axis: null, stickyX: null, lockedUntil: 20 + STICK_LOCK_MS });
    event(800, 4.1, 20 + STICK_LOCK_MS - 1);
    expect(sticky.axis).toBe(null); // still locked
    event(800, 4.1, 20 + STICK_LOCK_MS);
    expect(sticky.axis).toBe("x");
  });

  it.each([
    ["more than one unit apart in depth", win(1, 4.1, 3.2, -7.1)],
    ["too far to the side", win(1, 4.2, 3.2, -6)],
  ])("never snaps to a neighbour %s", (_n, dragged) => {
    const { sticky, event } = dragger(dragged);
    expect(event(800, dragged.position.x, 0).x).toBe(dragged.position.x);
    expect(sticky.axis).toBe(null);
  });

  it("snaps one above the other at the neighbour's height less the gap", () => {
    const dragged = win(1, 0.2, 3.2 + 2.42, -6); // above the neighbour, within 2 % of the distance
    const { sticky, event } = dragger(dragged);
    const p = event(800, 0.2, 0);
    expect(sticky.axis).toBe("y");
    expect(p.y).toBeCloseTo(3.2 + 2.5 - 0.05, 10);
  });
});

describe("depth sticking", () => {
  it("holds the neighbour's depth once crossed, until the pointer has moved 40 px", () => {
    const dragged = win(1, 1, 3, -6.1);
    const windows = [win(0, 0, 3, -6), dragged];
    const sticky = newSticky();
    expect(stickDepth(sticky, dragged, windows, -5.5, 300, allow)).toBe(-6);
    expect(stickDepth(sticky, dragged, windows, -5.4, 339, allow)).toBe(-6);
    expect(stickDepth(sticky, dragged, windows, -5.3, 340, allow)).toBe(-5.3);
    expect(sticky.stickyY).toBe(null);
  });
});
