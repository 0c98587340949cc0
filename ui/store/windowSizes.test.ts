import { describe, expect, it } from "vitest";
import { makeWindow } from "./initialWorkspaces";
import type { WindowRecord } from "./types";
import { UNIT_SCALE } from "./units";
import { keepsSizeAtCreation, restoresRememberedSize, sizesWhenShown } from "./windowSizes";

const win = (id: string, args: [number, number] = [4, 2.3]): WindowRecord => ({
  ...makeWindow({ id, key: 0, name: "app_1", title: "t", position: { x: 0, y: 5, z: -1 }, type: "content", show: true, workspaceKey: 120, workspaceId: 0 }),
  args,
});

describe("keepsSizeAtCreation", () => {
  const self = win("a");
  it.each([
    ["alone, remembered at 6 x 3", [self], win("a", [6, 3]), true],
    ["alone, remembered wider only", [self], win("a", [6, 2.3]), true],
    ["alone, remembered at the default size", [self], win("a"), false],
    ["alone, not remembered", [self], undefined, false],
    ["beside another window", [self, win("b")], win("a", [6, 3]), false],
  ])("%s: %s", (_label, windows, remembered, keeps) => {
    expect(keepsSizeAtCreation(windows, self, remembered)).toBe(keeps);
  });
});

describe("restoresRememberedSize", () => {
  it.each([
    [[6, 3], true],
    [[6, 2.3], false],
    [[4, 3], false],
    [[4, 2.3], false],
  ] as const)("a remembered %j comes back: %s", (args, restores) => {
    expect(restoresRememberedSize(win("a", [...args]))).toBe(restores);
  });

  it("nothing comes back without an entry", () => {
    expect(restoresRememberedSize(undefined)).toBe(false);
  });
});

describe("sizesWhenShown", () => {
  const viewport = { width: 1280, height: 720 };

  it("takes a remembered size that comes back, else the viewport's", () => {
    const remembered = new Map([["a", win("a", [6, 3])], ["b", win("b", [6, 2.3])]]);
    const sizes = sizesWhenShown([win("a"), win("b"), win("c")], (w) => remembered.get(w.id), viewport, UNIT_SCALE);
    expect(sizes).toEqual({ a: { width: 6 * UNIT_SCALE, height: 3 * UNIT_SCALE }, b: viewport, c: viewport });
  });

  it("keeps the record's own size for a window alone and remembered wider only", () => {
    const alone = win("a", [5, 2.3]);
    const sizes = sizesWhenShown([alone], () => win("a", [6, 2.3]), viewport, UNIT_SCALE);
    expect(sizes.a).toEqual({ width: 5 * UNIT_SCALE, height: 2.3 * UNIT_SCALE });
  });
});
