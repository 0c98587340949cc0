import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  asLayoutStep,
  closedWindowReopened,
  createAppStore,
  DEFAULT_BORDER_COLOR,
  layoutRedone,
  layoutStepBegun,
  layoutStepEnded,
  layoutUndone,
  addNewPortal,
  memoryStorage,
  moveWindow,
  removeAppWindow,
  resetWindows,
  saveWindow,
  selectActiveWorkspace,
  setWindowBorderColor,
  setWindows,
  UNDO_STEPS,
  UNIT_SCALE,
} from "../index";

beforeEach(() => void vi.spyOn(console, "log").mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

function setup() {
  const store = createAppStore(memoryStorage());
  const windows = () => selectActiveWorkspace(store.getState()).windows;
  const at = (key: number) => windows()[key].position;
  const drag = (key: number, xs: number[]) => {
    store.dispatch(layoutStepBegun());
    for (const x of xs) store.dispatch(moveWindow(windows()[key].id, { ...at(key), x }));
    store.dispatch(layoutStepEnded());
  };
  return { store, windows, at, drag };
}

describe("undo and redo of the layout", () => {
  it("takes a drag back and forth as one step, however many moves it made", () => {
    const { store, at, drag } = setup();
    const start = at(1);
    drag(1, [1, 2, 3]);
    drag(2, [7]);
    store.dispatch(layoutUndone());
    expect(at(1).x).toBe(3);
    store.dispatch(layoutUndone());
    expect(at(1)).toEqual(start);
    store.dispatch(layoutUndone()); // nothing left: nothing changes
    expect(at(1)).toEqual(start);
    store.dispatch(layoutRedone());
    expect(at(1).x).toBe(3);
    store.dispatch(layoutRedone());
    expect(at(2).x).toBe(7);
  });

  it("keeps the remembered window in step, so the undone layout is what is stored", () => {
    const { store, windows, at, drag } = setup();
    store.dispatch(saveWindow(windows()[1]));
    const start = at(1);
    drag(1, [5]);
    store.dispatch(saveWindow(windows()[1]));
    store.dispatch(layoutUndone());
    expect(store.getState().settings.params.planeDatas[0].position).toEqual(start);
  });

  it("makes no step of a change outside a gesture, of a gesture that changed nothing, or of a camera move", () => {
    const { store, windows, at, drag } = setup();
    drag(1, [5]);
    const lifted = windows().map((w, i) => (i === 2 ? { ...w, position: { ...w.position, y: 9 } } : w));
    store.dispatch(setWindows(lifted)); // as a peek's lift writes it
    drag(3, [at(3).x]);
    store.dispatch(layoutUndone());
    expect(at(1).x).not.toBe(5);
    store.dispatch(layoutUndone());
    expect(at(1).x).not.toBe(5);
    store.dispatch(layoutRedone());
    expect(at(1).x).toBe(5);
  });

  it("brings a closed window back at its place with its record, and closes it again on redo", () => {
    const { store, windows } = setup();
    const before = windows();
    store.dispatch(saveWindow(before[1]));
    store.dispatch(asLayoutStep(removeAppWindow(before[1])));
    expect(windows().map((w) => w.key)).toEqual([0, 1, 2]);
    store.dispatch(layoutUndone());
    expect(windows()).toEqual(before);
    expect(store.getState().settings.params.planeDatas).toEqual([before[1]]);
    store.dispatch(layoutRedone());
    expect(windows().map((w) => w.title)).not.toContain(before[1].title);
    expect(store.getState().settings.params.planeDatas).toEqual([]);
  });

  it("reopens the last closed window still closed, where it was, as a step of its own", () => {
    const { store, windows } = setup();
    const before = windows();
    store.dispatch(asLayoutStep(removeAppWindow(before[2])));
    store.dispatch(asLayoutStep(removeAppWindow(before[1])));
    store.dispatch(layoutUndone()); // App - 2 is back already
    store.dispatch(closedWindowReopened());
    expect(windows()).toEqual(before);
    store.dispatch(closedWindowReopened()); // nothing closed is left
    expect(windows()).toEqual(before);
    store.dispatch(layoutUndone());
    expect(windows().map((w) => w.title)).not.toContain(before[2].title);
  });

  it("draws a window at the size an undo gave back, and reaches back 50 steps", () => {
    const { store, windows, at, drag } = setup();
    const id = windows()[1].id;
    const drawn = () => store.getState().windows3d.sizes[id];
    store.dispatch(asLayoutStep((dispatch) => dispatch(setWindows(windows().map((w, i) => (i === 1 ? { ...w, args: [6, 3] } : w))))));
    store.dispatch(asLayoutStep((dispatch) => dispatch(setWindowBorderColor({ id, color: "#ff0000" }))));
    store.dispatch(layoutUndone());
    expect(windows()[1].borderColor).not.toBe("#ff0000");
    expect(drawn()).toBeUndefined();
    store.dispatch(layoutUndone());
    expect(drawn()).toEqual({ width: 4 * UNIT_SCALE, height: 2.3 * UNIT_SCALE });

    for (let step = 1; step <= UNDO_STEPS + 5; step++) drag(1, [step]);
    for (let step = 0; step < UNDO_STEPS + 5; step++) store.dispatch(layoutUndone());
    expect(at(1).x).toBe(5);
  });

  it("remembers no window of a workspace that is gone, such as the Dev Settings of a portal's workspace after a reset", () => {
    const { store, windows } = setup();
    store.dispatch(asLayoutStep((dispatch) => dispatch(addNewPortal({ id: "w-portal", workspaceIndex: 0, newKey: 41, workspaceId: 0 }))));
    store.dispatch(asLayoutStep((dispatch) => dispatch(setWindowBorderColor({ id: "w-portal", color: "#ff0000" }))));
    store.dispatch(resetWindows()); // the workspaces back to the initial two, outside the history
    store.dispatch(layoutUndone());
    const present = store.getState().windows3d.workspaces.flatMap((w) => w.windows.map((window) => window.id));
    expect(store.getState().settings.params.planeDatas.map((r) => r.id).filter((id) => !present.includes(id))).toEqual([]);
    expect(windows().find((w) => w.id === "w-portal")?.borderColor).toBe(DEFAULT_BORDER_COLOR);
  });
});
