// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { Object3D, PerspectiveCamera } from "three";
import { createAppStore, memoryStorage, selectActiveWorkspace, setIsMoving } from "../../../store";
import { SceneInput } from "../../input/sceneInput";
import { TUNED_FRAME_S } from "../../frame/frameTime";
import { PlaneMotion } from "./planeMotion";

const noFactor = () => {};

/** Planes of the first workspace's windows, all reading one scene input. */
function planes(count: number) {
  const store = createAppStore(memoryStorage());
  const camera = new PerspectiveCamera(70, innerWidth / innerHeight, 0.1, 1000);
  camera.position.set(0, 4, 5);
  const input = new SceneInput();
  const records = selectActiveWorkspace(store.getState()).windows.slice(0, count);
  const motions = records.map((record) => {
    const anchor = new Object3D();
    anchor.position.set(record.position.x, record.position.y, record.position.z);
    return new PlaneMotion(store, camera, () => anchor, input, record);
  });
  const frame = () => motions.forEach((m) => m.frame(noFactor, TUNED_FRAME_S));
  return { store, camera, input, motions, frame };
}

describe("PlaneMotion reading the scene's one input", () => {
  it("scrolls at the page edge by half the speed per plane, all planes reading the same pointer", () => {
    const { camera, input, motions, frame } = planes(3);
    input.pointer = { x: innerWidth - 5, y: innerHeight / 2 };
    frame();
    expect(camera.position.x).toBeCloseTo(3 * 0.05, 10);
    expect(motions.every((m) => m.edgeScrolling)).toBe(true);
  });

  it.each([
    ["the pointer left the page", (p: ReturnType<typeof planes>) => (p.input.pointer = null)],
    ["a window is being moved", (p: ReturnType<typeof planes>) => void p.store.dispatch(setIsMoving({ type: "window", value: "sideways" }))],
  ])("stops scrolling for the page pointer once %s", (_name, change) => {
    const p = planes(2);
    p.input.pointer = { x: 2, y: innerHeight / 2 };
    p.frame();
    const x = p.camera.position.x;
    change(p);
    p.frame();
    expect(p.camera.position.x).toBe(x);
    expect(p.motions.some((m) => m.edgeScrolling)).toBe(false);
  });
});
