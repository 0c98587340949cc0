import { afterEach, describe, expect, it, vi } from "vitest";
import {
  addNewOnlyOffice,
  addNewPortal,
  addNewSite,
  createAppStore,
  portalEntered,
  portalLeft,
  memoryStorage,
  moveWindow,
  removeAppWindow,
  setFullScreenWindow,
  setWindowsUnlessFullScreen,
  setWindowsWsKey,
  type AppStore,
} from "./index";

function freshStore(): AppStore {
  return createAppStore(memoryStorage());
}

const windowsOf = (store: AppStore, ws: number) => store.getState().windows3d.workspaces[ws].windows;

afterEach(() => vi.restoreAllMocks());

describe("setWindowsUnlessFullScreen", () => {
  it.each([
    [false, 3],
    [true, 4],
  ])("with a full-screen window %s leaves %i windows", (fullScreen, expected) => {
    const store = freshStore();
    store.dispatch(setFullScreenWindow(fullScreen));
    store.dispatch(setWindowsUnlessFullScreen(windowsOf(store, 0).slice(0, 3)));
    expect(windowsOf(store, 0)).toHaveLength(expected);
  });
});

describe("moveWindow", () => {
  it("moves only the active workspace's window of that id, and nothing while a window is full screen", () => {
    const store = freshStore();
    store.dispatch(portalEntered({ workspace: 1, portalKey: 1, portalIndex: 2 }));
    const before = windowsOf(store, 1);
    store.dispatch(moveWindow(before[2].id, { x: 1, y: 2, z: 3 }));
    const after = windowsOf(store, 1);
    expect(after[2]).toEqual({ ...before[2], position: { x: 1, y: 2, z: 3 } });
    expect(after.filter((_, i) => i !== 2)).toEqual(before.filter((_, i) => i !== 2));
    expect(windowsOf(store, 0)).toEqual(windowsOf(freshStore(), 0));

    store.dispatch(setFullScreenWindow(true));
    store.dispatch(moveWindow(before[2].id, { x: 9, y: 9, z: 9 }));
    expect(windowsOf(store, 1)).toBe(after);
  });
});

describe("window additions", () => {
  it("appends sites and documents with their ids and the next key to the named workspace", () => {
    const store = freshStore();
    store.dispatch(addNewSite({ id: "w-site", workspaceIndex: 1, workspaceKey: 4242, sourcefile: "http://localhost:5901", title: "Site" }));
    store.dispatch(addNewOnlyOffice({ id: "w-doc", workspaceIndex: 1, workspaceKey: 77, sourcefile: "http://doc/x.docx", fileType: "docx" }));
    store.dispatch(addNewOnlyOffice({ id: "w-bare", workspaceIndex: 1, workspaceKey: 78, sourcefile: "http://doc/y" }));
    const [site, doc, bare] = windowsOf(store, 1).slice(4);
    expect(site).toEqual({
      id: "w-site", key: 4, name: "app_1", title: "Site", position: { x: 0, y: 2, z: 2.5 }, type: "content", args: [4, 2.3],
      show: true, borderColor: "#B6D8F0", workspaceKey: 4242, workspaceId: 1, src: "http://localhost:5901",
    });
    expect([doc.key, doc.title, doc.fileType, doc.workspaceKey]).toEqual([5, "Only Office", "docx", 77]);
    expect("fileType" in bare).toBe(false);
    expect(windowsOf(store, 0)).toHaveLength(4);
  });

  it("gives key 0 to a window added to an empty workspace", () => {
    const store = freshStore();
    store.dispatch(setWindowsWsKey({ wsKey: 1, windows: [] }));
    store.dispatch(addNewSite({ id: "w-1", workspaceIndex: 1, workspaceKey: 500, sourcefile: "s", title: "t" }));
    expect(windowsOf(store, 1).map((w) => w.key)).toEqual([0]);
  });

  it.each([
    [0, -1],
    [1, -5.4],
  ])("places a portal opened from workspace %i at depth %d and appends its workspace", (from, z) => {
    const store = freshStore();
    store.dispatch(addNewPortal({ id: "w-portal", workspaceIndex: from, newKey: 900, workspaceId: from }));
    const portal = windowsOf(store, from).at(-1)!;
    expect(portal).toMatchObject({ id: "w-portal", key: 4, name: "ws", title: "New Portal", type: "portal", show: true, workspaceKey: 900, workspaceId: from, leadsTo: 900 });
    expect(portal.position).toEqual({ x: 10, y: 5, z });
    const created = store.getState().windows3d.workspaces[2];
    expect(created).toMatchObject({ key: 2, workspaceKey: 900, name: "new_ws", activeWindowId: null });
    // Named after the portal's key, which the portal keeps across starts, so their remembered records apply again.
    expect(created.windows.map((w) => [w.id, w.key, w.name, w.show, w.workspaceKey, "workspaceId" in w])).toEqual([
      ["portal-900:is_app", 0, "is_app", false, 0, false],
      ["portal-900:settings", 1, "settings", false, 0, false],
    ]);
  });
});

describe("removeAppWindow", () => {
  it("in a portal's new workspace removes the hidden income statement window and renumbers Dev Settings to 0", () => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    const store = freshStore();
    store.dispatch(addNewPortal({ id: "w-portal", workspaceIndex: 0, newKey: 900, workspaceId: 0 }));
    store.dispatch(portalEntered({ workspace: 2, portalKey: 900, portalIndex: 4 }));
    const travelBefore = { activeWS: 2, trail: store.getState().windows3d.trail, travel: store.getState().windows3d.travel };

    store.dispatch(removeAppWindow(windowsOf(store, 2)[0]));

    expect(windowsOf(store, 2).map((w) => [w.key, w.name])).toEqual([[0, "settings"]]);
    const { activeWS, trail, travel } = store.getState().windows3d;
    expect({ activeWS, trail, travel }).toEqual(travelBefore);
    expect(log).toHaveBeenCalledWith("remove workspace", 0);
  });

  it("renumbers only the active workspace and ignores a window it does not hold, still logging", () => {
    const log = vi.spyOn(console, "log").mockImplementation(() => {});
    const store = freshStore();
    const other = store.getState().windows3d.workspaces[1];
    store.dispatch(removeAppWindow(windowsOf(store, 0)[1]));
    expect(windowsOf(store, 0).map((w) => [w.key, w.workspaceKey])).toEqual([[0, 0], [1, 1], [2, 3]]);
    expect(store.getState().windows3d.workspaces[1]).toBe(other);

    const before = store.getState().windows3d;
    store.dispatch(removeAppWindow({ id: "w-none", workspaceKey: 12345 }));
    expect(store.getState().windows3d).toBe(before);
    expect(log).toHaveBeenLastCalledWith("remove workspace", 12345);
  });
});

describe("portal travel", () => {
  const intoWs2 = { workspace: 1, portalKey: 1, portalIndex: 2 };

  it("goes in and back out as one action each, the trail and the trip moving together", () => {
    const store = freshStore();
    store.dispatch(portalEntered(intoWs2));
    expect(store.getState().windows3d).toMatchObject({
      activeWS: 1,
      trail: [{ workspace: 0, portalKey: 1 }],
      travel: { way: "in", from: 0, portalKey: 1 },
      portalActivated: true,
    });
    expect(store.getState().navigation.isCameraAnimationEnabled).toBe(false);
    expect(store.getState().settings.params.lastPortalKey).toBe(2);
    store.dispatch(portalLeft());
    expect(store.getState().windows3d).toMatchObject({ activeWS: 0, trail: [], travel: { way: "out", from: 1, portalKey: 1 } });
  });

  it("backing out of the outermost workspace moves nothing", () => {
    const store = freshStore();
    store.dispatch(portalLeft());
    expect(store.getState().windows3d).toMatchObject({ activeWS: 0, trail: [], travel: null });
  });
});
