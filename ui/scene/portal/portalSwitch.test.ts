import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { addNewPortal, createAppStore, memoryStorage, SETTINGS_STORAGE_KEY, selectActiveWorkspace } from "../../store";
import { enterPortal, returnThroughPortal } from "./portalSwitch";

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("enterPortal", () => {
  it("switches to the portal's workspace, keeps the way back, pauses window logic for 300 ms and stores the key", async () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    const portal = selectActiveWorkspace(store.getState()).windows[2];

    expect(store.dispatch(enterPortal(portal))).toBe(true);

    const { windows3d, navigation } = store.getState();
    expect(windows3d).toMatchObject({ activeWS: 1, trail: [{ workspace: 0, portalKey: 1 }], travel: { way: "in", from: 0, portalKey: 1 } });
    expect(windows3d.portalActivated).toBe(true);
    expect(navigation.isCameraAnimationEnabled).toBe(false);
    await vi.advanceTimersByTimeAsync(299);
    expect(store.getState().windows3d.portalActivated).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    expect(store.getState().windows3d.portalActivated).toBe(false);
    expect(JSON.parse(storage.getItem(SETTINGS_STORAGE_KEY)!).lastPortalKey).toBe(2);
  });

  it("a second trip within the pause starts the pause again", async () => {
    const store = createAppStore(memoryStorage());
    store.dispatch(enterPortal(selectActiveWorkspace(store.getState()).windows[2]));
    await vi.advanceTimersByTimeAsync(200);
    store.dispatch(returnThroughPortal());
    await vi.advanceTimersByTimeAsync(999);
    expect(store.getState().windows3d).toMatchObject({ activeWS: 0, trail: [], portalActivated: true });
    await vi.advanceTimersByTimeAsync(1);
    expect(store.getState().windows3d.portalActivated).toBe(false);
  });

  it("goes one level deeper through a portal made inside an entered workspace", () => {
    const store = createAppStore(memoryStorage());
    store.dispatch(enterPortal(selectActiveWorkspace(store.getState()).windows[2]));
    store.dispatch(addNewPortal({ id: "w-inner", workspaceIndex: 1, newKey: 500, workspaceId: 1 }));
    const inner = selectActiveWorkspace(store.getState()).windows.at(-1)!;

    store.dispatch(enterPortal(inner));

    expect(store.getState().windows3d).toMatchObject({
      activeWS: 2,
      trail: [
        { workspace: 0, portalKey: 1 },
        { workspace: 1, portalKey: 500 },
      ],
    });
  });

  it("changes nothing for a portal whose workspace does not exist", async () => {
    const store = createAppStore(memoryStorage());
    const stray = { ...selectActiveWorkspace(store.getState()).windows[2], workspaceKey: 9999, leadsTo: 9999 };
    const before = store.getState();

    expect(store.dispatch(enterPortal(stray))).toBe(false);
    await vi.runAllTimersAsync();
    expect(store.getState()).toBe(before);
  });
});
