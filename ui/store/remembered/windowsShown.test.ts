import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createAppStore, initialWorkspaces, memoryStorage, selectActiveWorkspace, windowsShown } from "../index";

beforeEach(() => void vi.spyOn(console, "log").mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

const viewport = { width: 1280, height: 720 };

/** The start's workspace shown with these remembered windows, as stored by a version before window ids. */
function showHome(planeDatas: unknown[]) {
  const store = createAppStore(memoryStorage({ settings: JSON.stringify({ planeDatas }) }));
  const ids = selectActiveWorkspace(store.getState()).windows.map((w) => w.id);
  store.dispatch(windowsShown(ids, viewport));
  return store;
}

describe("windowsShown", () => {
  it.each([
    // 6 x 3 units are 2898 x 1449 pixels.
    ["6 x 3 comes back as its size", [6, 3], { width: 2898, height: 1449 }],
    ["6 x 2.3 (only widened) keeps the viewport's size", [6, 2.3], viewport],
  ] as const)("a window remembered at %s and at its saved place", (_label, args, size) => {
    const saved = { x: 1, y: 2, z: -3 };
    const app2 = initialWorkspaces[0].windows[1];
    const { id: _, ...stored } = app2;
    const store = showHome([{ ...stored, position: saved, args: [...args] }]);
    expect(selectActiveWorkspace(store.getState()).windows[1]).toMatchObject({ id: app2.id, position: saved, args });
    expect(store.getState().windows3d.sizes[app2.id].width).toBeCloseTo(size.width);
    expect(store.getState().windows3d.sizes[app2.id].height).toBeCloseTo(size.height);
  });

  it("remembers every window of the workspace that was not remembered yet", () => {
    const store = showHome([]);
    expect(store.getState().settings.params.planeDatas).toEqual(selectActiveWorkspace(store.getState()).windows);
  });

});
