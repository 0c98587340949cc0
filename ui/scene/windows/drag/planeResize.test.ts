import { describe, expect, it, vi } from "vitest";
import { Object3D, PerspectiveCamera } from "three";
import { createAppStore, memoryStorage, UNIT_SCALE } from "../../../store";
import { SceneInput } from "../../input/sceneInput";
import { PlaneResize, type ResizeTarget } from "./planeResize";
import type { Handle } from "./resize";

const VIEW = { left: 0, top: 0, width: 1280, height: 800 };

/** "App - 2", drawn 1500 x 800 pixels with its top centre at (0, 5, 0), seen from (0, 4, 5). */
function setup() {
  const store = createAppStore(memoryStorage());
  const camera = new PerspectiveCamera(70, VIEW.width / VIEW.height, 0.1, 1000);
  camera.position.set(0, 4, 5);
  camera.lookAt(0, 4, -100);
  camera.updateMatrixWorld();
  const anchor = new Object3D();
  anchor.position.set(0, 5, 0);
  const input = new SceneInput();
  const target: ResizeTarget = {
    windowId: "0:2",
    depth: 0,
    size: { width: 1500, height: 800 },
    writeAnchorPosition: vi.fn(),
  };
  const canvas = { getBoundingClientRect: () => VIEW } as unknown as Element;
  const resize = new PlaneResize(store, camera, canvas, input, () => anchor, () => {}, target);
  const event = (type: string, x = 0, y = 0) => input.take(Object.assign(new Event(type), { clientX: x, clientY: y, buttons: 0 }));
  const flags = () => ({ navBlocked: store.getState().windows3d.navBlocked, windowResize: store.getState().windows3d.windowResize });
  const drawn = () => store.getState().windows3d.sizes["0:2"];
  const recorded = () => store.getState().windows3d.workspaces[0].windows[1].args;
  return { store, anchor, target, resize, event, flags, drawn, recorded };
}

describe("PlaneResize", () => {
  it("follows the pointer from the press on a handle to the release anywhere, then listens no more", () => {
    const { anchor, target, resize, event, flags, drawn, recorded } = setup();
    resize.press("right");
    expect(flags()).toEqual({ navBlocked: true, windowResize: true });
    // The step starts from the size drawn, which the record takes.
    expect(recorded()).toEqual([1500 / UNIT_SCALE, 800 / UNIT_SCALE]);
    event("pointermove", 1200, 300);
    const width = drawn().width;
    expect(width).toBeGreaterThan(1500);
    expect(recorded()[0]).toBe(1500 / UNIT_SCALE);
    // The left edge stays where it was.
    expect(anchor.position.x - width / UNIT_SCALE / 2).toBeCloseTo(-1500 / UNIT_SCALE / 2, 2);
    event("mouseup");
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });
    expect(recorded()).toEqual([width / UNIT_SCALE, 800 / UNIT_SCALE]);
    expect(target.writeAnchorPosition).toHaveBeenCalledTimes(1);
    event("pointermove", 1250, 300);
    expect(drawn().width).toBe(width);
  });

  it.each<[Handle, number]>([
    ["bottom", 0],
    ["top", 1],
    ["bottom-left", 1],
  ])("writes the anchor's position at the release of %s: %i times", (handle, writes) => {
    const { target, resize, event } = setup();
    resize.press(handle);
    event("pointermove", 640, 700);
    event("mouseup");
    expect(target.writeAnchorPosition).toHaveBeenCalledTimes(writes);
  });

  it("a release with no resize under way changes nothing; a resize whose plane goes away ends, writing nothing", () => {
    const { target, resize, event, flags, drawn } = setup();
    event("mouseup");
    expect(target.writeAnchorPosition).not.toHaveBeenCalled();
    resize.press("left");
    resize.dispose();
    event("pointermove", 10, 300);
    expect(drawn()).toEqual({ width: 1500, height: 800 });
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });
    expect(target.writeAnchorPosition).not.toHaveBeenCalled();
  });

  it("a key resizes both edges by whole pixels as the handles would, before the plane renders the first", () => {
    const { anchor, target, resize, event, flags, drawn, recorded } = setup();
    // The plane hands in its size again only at its next render.
    resize.keyResize(40, 30);
    expect(drawn()).toEqual({ width: 1540, height: 830 });
    expect(recorded()).toEqual([1540 / UNIT_SCALE, 830 / UNIT_SCALE]);
    expect(anchor.position.x).toBeCloseTo(20 / UNIT_SCALE, 9); // the left edge stays
    expect(anchor.position.y).toBe(5);
    expect(target.writeAnchorPosition).toHaveBeenCalledTimes(1);
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });

    resize.press("left");
    const held = drawn();
    resize.keyResize(40, 0);
    expect(drawn()).toBe(held);
    event("mouseup");
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });
  });
});
