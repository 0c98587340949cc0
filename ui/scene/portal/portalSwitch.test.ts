import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { addNewPortal, createAppStore, memoryStorage, SETTINGS_STORAGE_KEY, selectActiveWorkspace } from "../../store";
import { enterPortal } from "./portalSwitch";

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("enterPortal", () => {
  it("switches to the portal's workspace, pushes both stacks, pauses window logic for 300 ms and stores the key", () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    const portal = selectActiveWorkspace(store.getState()).windows[2];

    expect(store.dispatch(enterPortal(portal))).toBe(true);

    const { windows3d, navigation } = store.getState();
    expect(windows3d).toMatchObject({ activeWS: 1, wsStack: [0], activePortalKey: 1, lastPortalKeyStacks: [0] });
    expect(windows3d.portalActivated).toBe(true);
    expect(navigation.isCameraAnimationEnabled).toBe(false);
    expect(JSON.parse(storage.getItem(SETTINGS_STORAGE_KEY)!).lastPortalKey).toBe(2);
    vi.advanceTimersByTime(299);
    expect(store.getState().windows3d.portalActivated).toBe(true);
    vi.advanceTimersByTime(1);
    expect(store.getState().windows3d.portalActivated).toBe(false);
  });

  it("goes one level deeper through a portal made inside an entered workspace", () => {
    const store = createAppStore(memoryStorage());
    store.dispatch(enterPortal(selectActiveWorkspace(store.getState()).windows[2]));
    store.dispatch(addNewPortal({ workspaceIndex: 1, newKey: 500, workspaceId: 1 }));
    const inner = selectActiveWorkspace(store.getState()).windows.at(-1)!;

    store.dispatch(enterPortal(inner));

    expect(store.getState().windows3d).toMatchObject({ activeWS: 2, wsStack: [0, 1], lastPortalKeyStacks: [0, 1] });
  });

  it("changes nothing for a portal whose workspace does not exist", () => {
    const store = createAppStore(memoryStorage());
    const stray = { ...selectActiveWorkspace(store.getState()).windows[2], workspaceKey: 9999 };
    const before = store.getState();

    expect(store.dispatch(enterPortal(stray))).toBe(false);
    vi.runAllTimers();
    expect(store.getState()).toBe(before);
  });
});
