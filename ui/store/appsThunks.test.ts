import { describe, expect, it } from "vitest";
import {
  createAppStore,
  memoryStorage,
  portalEntered,
  setFullScreenWindow,
  syncAppsActive,
  toggleAppActive,
  type AppStore,
} from "./index";

function freshStore(): AppStore {
  return createAppStore(memoryStorage());
}

const activeOf = (store: AppStore, id: number) => store.getState().main.apps.find((a) => a.id === id)?.active;
const showOf = (store: AppStore, ws: number, name: string) =>
  store.getState().windows3d.workspaces[ws].windows.find((w) => w.name === name)?.show;

describe("toggleAppActive", () => {
  it("shows the active workspace's Dev Settings only, and entry 11 takes the window's previous show", () => {
    const store = freshStore();
    store.dispatch(toggleAppActive({ appId: 10, newActiveStatus: true }));
    expect(showOf(store, 0, "settings")).toBe(true);
    expect(showOf(store, 1, "settings")).toBe(false);
    expect(activeOf(store, 10)).toBe(true);
    expect(activeOf(store, 11)).toBe(false);

    store.dispatch(toggleAppActive({ appId: 10, newActiveStatus: false }));
    expect(showOf(store, 0, "settings")).toBe(false);
    expect(activeOf(store, 10)).toBe(false);
    expect(activeOf(store, 11)).toBe(true);
  });

  it("shows the income statement window through entry 2 and leaves untouched workspaces as they were", () => {
    const store = freshStore();
    const otherWorkspace = store.getState().windows3d.workspaces[1];
    store.dispatch(toggleAppActive({ appId: 2, newActiveStatus: true }));
    expect(showOf(store, 0, "is_app")).toBe(true);
    expect(activeOf(store, 2)).toBe(true);
    // Entries whose window exists follow it; entries without one keep their state.
    expect(activeOf(store, 5)).toBe(false);
    expect(store.getState().windows3d.workspaces[1]).toBe(otherWorkspace);
  });

  it("takes effect while a window is full screen", () => {
    const store = freshStore();
    store.dispatch(setFullScreenWindow(true));
    store.dispatch(toggleAppActive({ appId: 10, newActiveStatus: true }));
    expect(showOf(store, 0, "settings")).toBe(true);
  });
});

describe("syncAppsActive", () => {
  it("copies the active workspace's shown states into the catalog and leaves entries without a window alone", () => {
    const store = freshStore();
    store.dispatch(portalEntered({ workspace: 1, portalKey: 1, portalIndex: 2 }));
    store.dispatch(syncAppsActive());
    expect(store.getState().main.apps.map((a) => [a.id, a.active])).toEqual([
      [1, false],
      [2, true],
      [3, false],
      [4, false],
      [5, false],
      [6, true],
      [7, true],
      [8, true],
      [9, false],
      [10, false],
      [11, false],
    ]);
  });
});
