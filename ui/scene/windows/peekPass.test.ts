import { describe, expect, it, vi } from "vitest";
import { PerspectiveCamera } from "three";
import { createAppStore, memoryStorage, selectActiveWorkspace, setIsMoving, setParams, setWindows, type WindowRecord } from "../../store";
import { planeObjectFor } from "./fixtures";
import { PeekPass } from "./peekPass";

const canvas = { width: 1280, height: 800 };

function windowAt(key: number, z: number): WindowRecord {
  return {
    id: `w${key}`,
    key,
    name: "app_2",
    title: `Window ${key}`,
    position: { x: 0, y: 2, z },
    type: "content",
    args: [4, 2.3],
    show: true,
    borderColor: "#B6D8F0",
    workspaceKey: 100 + key,
    workspaceId: 0,
  };
}

/** The windows in the store and the scene, seen from (0, 2, 5); `clock.now` is the pass's clock. */
function sceneOf(windows: WindowRecord[]) {
  const store = createAppStore(memoryStorage());
  store.dispatch(setWindows(windows));
  const planes = windows.map(planeObjectFor);
  const camera = new PerspectiveCamera(75, canvas.width / canvas.height, 0.1, 1000);
  camera.position.set(0, 2, 5);
  camera.updateMatrixWorld();
  const requestFrame = vi.fn();
  const clock = { now: 0 };
  const pass = new PeekPass(store, requestFrame, () => clock.now);
  return { store, planes, camera, requestFrame, clock, pass };
}

describe("PeekPass", () => {
  it("lifts a covered window, asks for frames while it rises, and stops asking once it has landed", () => {
    vi.useFakeTimers();
    // The far window lies wholly inside the near one on screen.
    const { store, planes, camera, clock, pass } = sceneOf([windowAt(0, -2), windowAt(1, -6)]);

    const asks: boolean[] = [];
    for (clock.now = 0.6; clock.now < 2.0; clock.now += 1 / 60) {
      planes.forEach((p) => p.updateMatrixWorld(true));
      asks.push(pass.frame(camera, canvas, planes));
    }
    const lifted = selectActiveWorkspace(store.getState()).windows[1].position.y;
    expect(lifted).toBeGreaterThan(2);
    expect(asks[0]).toBe(true);
    expect(asks.at(-1)).toBe(false);
    expect(asks.lastIndexOf(true)).toBeLessThan(asks.length / 2);

    pass.dispose();
    vi.useRealTimers();
  });

  it("books no check while peeking is switched off, and checks in the first frame once it is on", () => {
    vi.useFakeTimers();
    const { store, planes, camera, requestFrame, clock, pass } = sceneOf([windowAt(0, -2), windowAt(1, -6)]);
    store.dispatch(setParams({ ...store.getState().settings.params, isWindowPeekingEnabled: false }));
    planes.forEach((p) => p.updateMatrixWorld(true));

    for (clock.now of [0.6, 1.2, 1.8, 2.4]) {
      expect(pass.frame(camera, canvas, planes)).toBe(false);
      vi.advanceTimersByTime(1000);
    }
    expect(requestFrame).not.toHaveBeenCalled();

    store.dispatch(setParams({ ...store.getState().settings.params, isWindowPeekingEnabled: true }));
    expect(pass.frame(camera, canvas, planes)).toBe(true);

    pass.dispose();
    vi.useRealTimers();
  });

  // The first check may run half a second after the pass began; a frame at 0.3 s books it for 0.5 s.
  it.each([
    { what: "lifts a covered window, and asks for the frames of the lift", windows: [windowAt(0, -2), windowAt(1, -6)], frames: 1 },
    { what: "finds nothing covered, and draws nothing", windows: [windowAt(0, -2)], frames: 0 },
    { what: "finds the camera moving, and leaves the next check to its frames", windows: [windowAt(0, -2), windowAt(1, -6)], frames: 0, moving: true },
  ])("a check booked by a frame runs between frames: it $what", ({ windows, frames, moving }) => {
    vi.useFakeTimers();
    const { store, planes, camera, requestFrame, clock, pass } = sceneOf(windows);
    planes.forEach((p) => p.updateMatrixWorld(true));
    clock.now = 0.3;
    pass.frame(camera, canvas, planes);
    if (moving) store.dispatch(setIsMoving({ type: "camera", value: "sideways" }));

    clock.now = 0.5;
    vi.advanceTimersByTime(199);
    expect(requestFrame).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(requestFrame).toHaveBeenCalledTimes(frames);
    vi.advanceTimersByTime(5000);
    expect(requestFrame).toHaveBeenCalledTimes(frames);
    expect(selectActiveWorkspace(store.getState()).windows.every((w) => w.position.y === 2)).toBe(true);

    pass.dispose();
    vi.useRealTimers();
  });
});
