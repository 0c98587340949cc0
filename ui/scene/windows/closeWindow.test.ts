import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  createAppStore,
  memoryStorage,
  selectActiveWorkspace,
  SETTINGS_STORAGE_KEY,
  toggleAppActive,
  windowsShown,
  type WindowRecord,
} from "../../store";
import { closeWindow } from "./closeWindow";

beforeEach(() => void vi.spyOn(console, "log").mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

const storedPlaneDatas = (storage: ReturnType<typeof memoryStorage>): WindowRecord[] =>
  JSON.parse(storage.getItem(SETTINGS_STORAGE_KEY)!).planeDatas;

describe("closing a window", () => {
  it("removes a content window and stores no record of it", () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    const windows = selectActiveWorkspace(store.getState()).windows;
    store.dispatch(windowsShown(windows.map((w) => w.id), { width: 800, height: 600 }));
    const app2 = windows[1];

    store.dispatch(closeWindow(app2));

    expect(selectActiveWorkspace(store.getState()).windows.map((w) => [w.key, w.title])).toEqual([
      [0, "Income Statement 2"],
      [1, "Work Space - 2"],
      [2, "Dev Settings"],
    ]);
    expect(storedPlaneDatas(storage).map((e) => e.workspaceKey)).toEqual([0, 1, 3]);
    expect(console.log).toHaveBeenCalledWith("remove saved window");
  });

  it("hides the Dev Settings window instead, and unchecks its catalog entry", () => {
    const store = createAppStore(memoryStorage());
    store.dispatch(toggleAppActive({ appId: 10, newActiveStatus: true }));
    const settings = selectActiveWorkspace(store.getState()).windows[3];
    expect(settings.show).toBe(true);

    store.dispatch(closeWindow(settings));

    const state = store.getState();
    expect(selectActiveWorkspace(state).windows).toHaveLength(4);
    expect(selectActiveWorkspace(state).windows[3].show).toBe(false);
    expect(state.main.apps.find((app) => app.id === 10)?.active).toBe(false);
  });
});
