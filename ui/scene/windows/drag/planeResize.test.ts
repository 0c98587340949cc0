import { describe, expect, it, vi } from "vitest";
import { Object3D, PerspectiveCamera } from "three";
import { createAppStore, memoryStorage } from "../../../store";
import { SceneInput } from "../../input/sceneInput";
import { PlaneResize, type ResizeTarget } from "./planeResize";
import type { Handle } from "./resize";

const VIEW = { left: 0, top: 0, width: 1280, height: 800 };

/** A window 1500 x 800 pixels with its top centre at (0, 5, 0), seen from (0, 4, 5). */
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
    winKey: 7,
    depth: 0,
    size: { width: 1500, height: 800 },
    setSize: vi.fn((size) => (target.size = size)),
    writeAnchorPosition: vi.fn(),
  };
  const canvas = { getBoundingClientRect: () => VIEW } as unknown as Element;
  const resize = new PlaneResize(store, camera, canvas, input, () => anchor, () => {}, target);
  const event = (type: string, x = 0, y = 0) => input.take(Object.assign(new Event(type), { clientX: x, clientY: y, buttons: 0 }));
  const flags = () => ({ navBlocked: store.getState().windows3d.navBlocked, windowResize: store.getState().windows3d.windowResize });
  return { store, anchor, target, resize, event, flags };
}

describe("PlaneResize", () => {
  it("follows the pointer from the press on a handle to the release anywhere, then listens no more", () => {
    const { anchor, target, resize, event, flags, store } = setup();
    resize.press("right");
    expect(flags()).toEqual({ navBlocked: true, windowResize: true });
    event("pointermove", 1200, 300);
    const width = target.size.width;
    expect(width).toBeGreaterThan(1500);
    // The left edge stays where it was.
    expect(anchor.position.x - width / 483 / 2).toBeCloseTo(-1500 / 483 / 2, 2);
    expect(store.getState().windows3d.workspaces[0].lastResizedWindowKey).toBe(7);
    event("mouseup");
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });
    expect(target.writeAnchorPosition).toHaveBeenCalledTimes(1);
    event("pointermove", 1250, 300);
    expect(target.size.width).toBe(width);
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
    const { target, resize, event, flags } = setup();
    event("mouseup");
    expect(target.writeAnchorPosition).not.toHaveBeenCalled();
    resize.press("left");
    resize.dispose();
    event("pointermove", 10, 300);
    expect(target.setSize).not.toHaveBeenCalled();
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });
    expect(target.writeAnchorPosition).not.toHaveBeenCalled();
  });

  it("a key resizes both edges by whole pixels as the handles would, before the plane renders the first", () => {
    const { anchor, target, resize, event, flags } = setup();
    // As a plane's state: the new size shows only at its next render.
    target.setSize = vi.fn();
    resize.keyResize(40, 30);
    expect(target.setSize).toHaveBeenLastCalledWith({ width: 1540, height: 830 });
    expect(anchor.position.x).toBeCloseTo(20 / 483, 9); // the left edge stays
    expect(anchor.position.y).toBe(5);
    expect(target.writeAnchorPosition).toHaveBeenCalledTimes(1);
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });

    resize.press("left");
    resize.keyResize(40, 0);
    expect(target.setSize).toHaveBeenCalledTimes(2);
    event("mouseup");
    expect(flags()).toEqual({ navBlocked: false, windowResize: false });
  });
});
