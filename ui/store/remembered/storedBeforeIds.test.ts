import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createAppStore, memoryStorage, planRestore, selectActiveWorkspace, UNIT_SCALE, windowsShown } from "../index";

beforeEach(() => void vi.spyOn(console, "log").mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

// The remembered windows as the version before window ids stored them: "App - 2" moved and resized,
// the portal moved, and a Google window opened from the launcher.
const STORED = JSON.stringify({
  theme: "dark",
  planeDatas: [
    { key: 1, name: "app_2", title: "App - 2", position: { x: -3, y: 4, z: -2 }, type: "content", args: [5, 3], show: true, borderColor: "#ff0000", workspaceKey: 2, workspaceId: 0 },
    { key: 2, name: "ws", title: "Work Space - 2", position: { x: 2, y: 6, z: -1 }, type: "portal", args: [4, 2.3], show: true, borderColor: "#B6D8F0", workspaceKey: 1, workspaceId: 0 },
    { name: "app_1", title: "Google", position: { x: 1, y: 2, z: -1 }, type: "content", args: [4, 2.3], show: true, borderColor: "#B6D8F0", workspaceKey: 4321, workspaceId: 0, src: "http://localhost:5902/" },
  ],
});

describe("a layout stored before windows had ids", () => {
  it("comes back as it was stored, and is stored again with the ids it took", () => {
    const storage = memoryStorage({ settings: STORED });
    const store = createAppStore(storage);
    const windows = () => selectActiveWorkspace(store.getState()).windows;
    store.dispatch(windowsShown(windows().map((w) => w.id), { width: 1280, height: 800 }));

    const [, app2, portal] = windows();
    expect(app2).toMatchObject({ title: "App - 2", position: { x: -3, y: 4, z: -2 }, args: [5, 3] });
    expect(store.getState().windows3d.sizes[app2.id]).toEqual({ width: 5 * UNIT_SCALE, height: 3 * UNIT_SCALE });
    expect(portal.position).toEqual({ x: 2, y: 6, z: -1 });

    const plan = planRestore(store.getState().settings.params.planeDatas, 0, new Set(), windows(), (title) => title === "Google");
    expect(plan.steps).toEqual([{ kind: "openByTitle", id: "0:4321", workspaceKey: 4321, title: "Google" }]);

    store.flushSettings();
    const stored = JSON.parse(storage.getItem("settings")!).planeDatas as Record<string, unknown>[];
    expect(stored.slice(0, 3).map((entry) => entry.id)).toEqual(["0:2", "0:1", "0:4321"]);
    // Every member an earlier version reads is where it was.
    expect(stored[0]).toMatchObject(JSON.parse(STORED).planeDatas[0]);
  });
});
