import { describe, expect, it } from "vitest";
import { announcement, windowName, type WorkspaceView } from "./windowNames";

const app2 = { id: "0:2", type: "content", title: "App - 2" };
const portal = { id: "0:1", type: "portal", title: "New Portal" };
const google = { id: "w-google", type: "content", title: "Google" };
const view = (activeWS: number, windows: WorkspaceView["windows"], p: WorkspaceView["portal"] = null): WorkspaceView => ({
  activeWS,
  windows,
  portal: p,
});

describe("windowName", () => {
  it("names a window and a portal with their kind and place among the workspace's windows", () => {
    expect(windowName(app2, 2, 5)).toBe("App - 2, window 2 of 5");
    expect(windowName(portal, 1, 5)).toBe("New Portal, portal 1 of 5");
  });
});

describe("announcement", () => {
  it.each([
    ["entering a portal", view(0, [app2, portal]), view(1, [app2, google, app2], { title: "New Portal", entered: true }), "Entered New Portal, 3 windows"],
    ["leaving it", view(1, [app2]), view(0, [portal], { title: "New Portal", entered: false }), "Left New Portal, 1 window"],
    ["a window opened", view(0, [app2]), view(0, [app2, google]), "Opened Google"],
    ["a window closed", view(0, [app2, portal]), view(0, [portal]), "Closed App - 2"],
    ["a window moved, which says nothing", view(0, [app2]), view(0, [{ ...app2 }]), null],
  ])("%s", (_, before, after, said) => {
    expect(announcement(before, after)).toBe(said);
  });
});
