import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  addNewPortal,
  addNewSite,
  asLayoutStep,
  createAppStore,
  layoutRedone,
  layoutUndone,
  memoryStorage,
  resetTakenBack,
  saveWindow,
  selectActiveWorkspace,
  setCameraSavedPositions,
  setTheme,
  setWindowBorderColor,
  setWindows,
  snapshotOf,
  WORKSPACE_RESET_NOTICE,
  workspaceReset,
} from "../index";
import { layoutStepBegun, layoutStepEnded } from "./layoutHistory";

beforeEach(() => void vi.spyOn(console, "log").mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

/** A session worth keeping: a site and a portal opened, the site moved, resized and recoloured, a theme, a camera slot. */
function session() {
  const store = createAppStore(memoryStorage());
  const windows = () => selectActiveWorkspace(store.getState()).windows;
  store.dispatch(asLayoutStep((dispatch) => dispatch(addNewSite({ id: "w-site", workspaceIndex: 0, workspaceKey: 40, sourcefile: "https://example.test/", title: "Site" }))));
  store.dispatch(asLayoutStep((dispatch) => dispatch(addNewPortal({ id: "w-portal", workspaceIndex: 0, newKey: 41, workspaceId: 0 }))));
  store.dispatch(
    asLayoutStep((dispatch) => {
      dispatch(setWindows(windows().map((w) => (w.id === "w-site" ? { ...w, position: { x: 3, y: 1, z: -2 }, args: [6, 3] as [number, number] } : w))));
      dispatch(setWindowBorderColor({ id: "w-site", color: "#ff0000" }));
    }),
  );
  store.dispatch(saveWindow(windows().find((w) => w.id === "w-site")!));
  store.dispatch(setTheme("dark"));
  store.dispatch(setCameraSavedPositions([{ x: 1, y: 4, z: 7 }, { x: 2, y: 4, z: 3 }]));
  const home = () => store.dispatch(workspaceReset(snapshotOf(store.getState())));
  return { store, windows, home };
}

describe("Home's reset as one undo step", () => {
  it("resets everything it found, and undo puts all of it back; redo resets again", () => {
    const { store, windows, home } = session();
    const before = snapshotOf(store.getState());
    home();
    expect(windows().map((w) => w.id)).not.toContain("w-site");
    expect(store.getState().windows3d.workspaces).toHaveLength(2);
    expect(store.getState().main.theme).toBe("null");

    store.dispatch(layoutUndone());
    expect(snapshotOf(store.getState())).toEqual(before);
    expect(windows().find((w) => w.id === "w-site")).toMatchObject({ position: { x: 3, y: 1, z: -2 }, args: [6, 3], borderColor: "#ff0000" });

    store.dispatch(layoutRedone());
    expect(store.getState().windows3d.workspaces).toHaveLength(2);
    expect(store.getState().main.theme).toBe("null");
    // The steps before Home are still there, behind it.
    store.dispatch(layoutUndone());
    store.dispatch(layoutUndone());
    expect(windows().find((w) => w.id === "w-site")?.borderColor).not.toBe("#ff0000");
  });

  it("closes a gesture still open before it, as a step of its own", () => {
    const { store, windows, home } = session();
    store.dispatch(layoutStepBegun());
    store.dispatch(setWindows(windows().map((w) => (w.id === "w-site" ? { ...w, position: { x: 9, y: 1, z: -2 } } : w))));
    home();
    store.dispatch(layoutStepEnded()); // the release comes after Home: nothing to end any more
    store.dispatch(layoutUndone());
    expect(windows().find((w) => w.id === "w-site")?.position.x).toBe(9);
    store.dispatch(layoutUndone());
    expect(windows().find((w) => w.id === "w-site")?.position.x).toBe(3);
  });

  it("shows a notice whose button is Control+Z while the reset is the latest step", () => {
    const { store, home } = session();
    const before = snapshotOf(store.getState());
    home();
    const notice = store.getState().notices.shown.at(-1)!;
    expect(notice).toMatchObject({ text: WORKSPACE_RESET_NOTICE, tone: "info", lifetimeMs: 10_000, action: { label: "Undo" } });
    store.dispatch(notice.action!.action);
    expect(snapshotOf(store.getState())).toEqual(before);
    store.dispatch(layoutRedone()); // it was an undo: redo resets again
    expect(store.getState().main.theme).toBe("null");
  });

  it("with steps after the reset, the button puts back what the reset found as a new step, undone by Control+Z", () => {
    const { store, windows, home } = session();
    const before = snapshotOf(store.getState());
    home();
    const { action } = store.getState().notices.shown.at(-1)!.action!;
    const portal = windows().find((w) => w.type === "portal")!;
    store.dispatch(asLayoutStep((dispatch) => dispatch(setWindowBorderColor({ id: portal.id, color: "#00ff00" }))));
    const afterStep = snapshotOf(store.getState());

    store.dispatch(action);
    expect(snapshotOf(store.getState())).toEqual(before);
    store.dispatch(layoutUndone());
    expect(snapshotOf(store.getState())).toEqual(afterStep);
  });

  it("the button does nothing once the reset has been undone, or for a reset no longer in the history", () => {
    const { store, windows, home } = session();
    home();
    const { action } = store.getState().notices.shown.at(-1)!.action!;
    store.dispatch(layoutUndone());
    store.dispatch(asLayoutStep((dispatch) => dispatch(setWindowBorderColor({ id: "w-site", color: "#0000ff" }))));
    const now = snapshotOf(store.getState());
    store.dispatch(action);
    expect(snapshotOf(store.getState())).toEqual(now);
    store.dispatch(resetTakenBack({ serial: -1 }));
    expect(snapshotOf(store.getState())).toEqual(now);
    expect(windows().find((w) => w.id === "w-site")?.borderColor).toBe("#0000ff");
  });
});
