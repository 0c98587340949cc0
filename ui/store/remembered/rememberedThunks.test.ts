import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createAppStore, memoryStorage, SETTINGS_STORAGE_KEY, selectActiveWorkspace } from "../index";
import { saveWindow } from "./rememberedThunks";

beforeEach(() => void vi.spyOn(console, "log").mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

describe("saveWindow", () => {
  it("appends a window once, then replaces it, without a write of its own", () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    const app2 = selectActiveWorkspace(store.getState()).windows[1];

    store.dispatch(saveWindow(app2));
    store.dispatch(saveWindow({ ...app2, position: { x: 1, y: 2, z: 3 } }));

    expect(store.getState().settings.params.planeDatas).toEqual([{ ...app2, position: { x: 1, y: 2, z: 3 } }]);
    expect(vi.mocked(console.log).mock.calls.filter(([line]) => line === "new saved window")).toHaveLength(1);
    expect(storage.getItem(SETTINGS_STORAGE_KEY)).toBeNull();
  });
});
