import { describe, expect, it, vi } from "vitest";
import { PerspectiveCamera } from "three";
import { createAppStore, memoryStorage, selectActiveWorkspace, setParams, setWindows, type WindowRecord } from "../../store";
import { planeObjectFor } from "./fixtures";
import { PeekPass } from "./peekPass";

const canvas = { width: 1280, height: 800 };

function windowAt(key: number, z: number): WindowRecord {
  return {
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

describe("PeekPass", () => {
  it("lifts a covered window, asks for frames while it rises, and stops asking once it has landed", () => {
    vi.useFakeTimers();
    const store = createAppStore(memoryStorage());
    // The far window lies wholly inside the near one on screen.
    const windows = [windowAt(0, -2), windowAt(1, -6)];
    store.dispatch(setWindows(windows));
    const planes = windows.map(planeObjectFor);
    const camera = new PerspectiveCamera(75, canvas.width / canvas.height, 0.1, 1000);
    camera.position.set(0, 2, 5);
    camera.updateMatrixWorld();
    const requestFrame = vi.fn();
    const pass = new PeekPass(store, requestFrame);

    const asks: boolean[] = [];
    for (let t = 0.6; t < 2.0; t += 1 / 60) {
      planes.forEach((p) => p.updateMatrixWorld(true));
      asks.push(pass.frame(t, camera, canvas, planes));
    }
    const lifted = selectActiveWorkspace(store.getState()).windows[1].position.y;
    expect(lifted).toBeGreaterThan(2);
    expect(asks[0]).toBe(true);
    expect(asks.at(-1)).toBe(false);
    expect(asks.lastIndexOf(true)).toBeLessThan(asks.length / 2);

    pass.dispose();
    vi.useRealTimers();
  });

  it("books no further check while peeking is switched off, and books one again once it is on", () => {
    vi.useFakeTimers();
    const store = createAppStore(memoryStorage());
    store.dispatch(setParams({ ...store.getState().settings.params, isWindowPeekingEnabled: false }));
    const camera = new PerspectiveCamera(75, canvas.width / canvas.height, 0.1, 1000);
    const requestFrame = vi.fn();
    const pass = new PeekPass(store, requestFrame);
    const planes = [windowAt(0, -2)].map(planeObjectFor);

    for (const t of [0.6, 1.2, 1.8, 2.4]) {
      pass.frame(t, camera, canvas, planes);
      vi.advanceTimersByTime(1000);
    }
    expect(requestFrame).not.toHaveBeenCalled();

    store.dispatch(setParams({ ...store.getState().settings.params, isWindowPeekingEnabled: true }));
    // Not yet due: the check is booked for later.
    pass.frame(2.6, camera, canvas, planes);
    vi.advanceTimersByTime(1000);
    expect(requestFrame).toHaveBeenCalledTimes(1);

    pass.dispose();
    vi.useRealTimers();
  });
});
