import { describe, expect, it } from "vitest";
import { movedTo, overviewItems } from "./overviewNavigation";
import { workspaceTree } from "./workspaceTree";
import { win, workspace } from "./fixtures";

// Items: 0 Home, 1 App, 2 portal Inner; 3 Inner, 4 Doc.
const nodes = workspaceTree([workspace(0, [win("App"), win("Inner", 4, 5, -1, 101)]), workspace(1, [win("Doc")])], (p) => p.title);
const items = overviewItems(nodes);

describe("overview keys", () => {
  it("lists each workspace before its windows, a portal knowing where it leads", () => {
    expect(items.map((i) => (i.kind === "workspace" ? `ws ${i.workspace}` : `${i.workspace}: ${i.leadsTo}`))).toEqual(["ws 0", "0: null", "0: 1", "ws 1", "1: null"]);
  });

  it.each([
    ["Down", 0, "ArrowDown", false, 1],
    ["Down at the end stays", 4, "ArrowDown", false, null],
    ["Up", 3, "ArrowUp", false, 2],
    ["Up at the start stays", 0, "ArrowUp", false, null],
    ["Tab goes round", 4, "Tab", false, 0],
    ["Shift+Tab goes round", 0, "Tab", true, 4],
    ["Right from a workspace to its first window", 0, "ArrowRight", false, 1],
    ["Right from a portal to its workspace", 2, "ArrowRight", false, 3],
    ["Right from a window goes nowhere", 1, "ArrowRight", false, null],
    ["Left from a window to its workspace", 4, "ArrowLeft", false, 3],
    ["Left from a workspace to the one leading to it", 3, "ArrowLeft", false, 0],
    ["Left from Home goes nowhere", 0, "ArrowLeft", false, null],
    ["End", 1, "End", false, 4],
    ["Home", 4, "Home", false, 0],
    ["another key", 1, "x", false, null],
  ])("%s", (_name, at, key, shiftKey, expected) => {
    expect(movedTo(items, nodes, at, { key, shiftKey })).toBe(expected);
  });
});
