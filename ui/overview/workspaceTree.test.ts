import { describe, expect, it } from "vitest";
import { walkTo, workspaceTree } from "./workspaceTree";
import { win, workspace } from "./fixtures";

// Home leads to Projects (1) and Notes (3); Projects leads to Q3 (2); workspace 4's portal was closed.
const hidden = { ...win("Hidden"), show: false };
const workspaces = [
  workspace(0, [win("App"), win("Projects", 0, 5, -1, 101), win("Notes", 4, 5, -1, 103), hidden]),
  workspace(1, [win("Plan"), win("Q3", 0, 5, -5, 102)]),
  workspace(2, [win("Sheet")]),
  workspace(3, []),
  workspace(4, [win("Lost")]),
];
const nodes = workspaceTree(workspaces, (portal) => portal.title);

describe("workspaceTree", () => {
  it("walks from Home through shown portals, naming each workspace by its portal and leaving out what no portal reaches", () => {
    expect(nodes.map((n) => [n.index, n.pathText, n.path, n.children])).toEqual([
      [0, "Home", [0], [1, 3]],
      [1, "Home › Projects", [0, 1], [2]],
      [2, "Home › Projects › Q3", [0, 1, 2], []],
      [3, "Home › Notes", [0, 3], []],
    ]);
    expect(nodes[0].windows.map((w) => w.title)).toEqual(["App", "Projects", "Notes"]);
    expect(nodes[2].portal?.title).toBe("Q3");
  });

  it("does not loop on a portal back to a workspace already reached", () => {
    const looped = [workspace(0, [win("In", 0, 5, -1, 101)]), workspace(1, [win("Back", 0, 5, -1, 0)])];
    expect(workspaceTree(looped, (p) => p.title).map((n) => n.index)).toEqual([0, 1]);
  });
});

describe("walkTo", () => {
  it.each([
    ["Home to Q3: in twice", [0], 2, 0, ["Projects", "Q3"]],
    ["Q3 to Home: out twice", [0, 1, 2], 0, 2, []],
    ["Q3 to Notes: out twice, in once", [0, 1, 2], 3, 2, ["Notes"]],
    ["Projects to Q3: in once", [0, 1], 2, 0, ["Q3"]],
    ["staying: nothing", [0, 1], 1, 0, []],
  ])("%s", (_name, entered, to, out, portals) => {
    const walk = walkTo(nodes, entered, to);
    expect(walk?.out).toBe(out);
    expect(walk?.in.map((p) => p.title)).toEqual(portals);
  });

  it("finds no walk to a workspace no portal reaches, or from a place not entered from Home", () => {
    expect(walkTo(nodes, [0], 4)).toBeNull();
    expect(walkTo(nodes, [4], 0)).toBeNull();
  });
});
