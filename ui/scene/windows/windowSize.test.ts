import { describe, expect, it } from "vitest";
import { makeWindow } from "../../store/initialWorkspaces";
import type { WindowRecord } from "../../store/types";
import { keepsSizeAtCreation, restoresRememberedSize, savesAfterSizeChange, withArgs, writesBackSize } from "./windowSize";

const win = (workspaceKey: number, args: [number, number] = [4, 2.3], workspaceId = 0): WindowRecord => ({
  ...makeWindow({ key: 0, name: "app_1", title: "t", position: { x: 0, y: 5, z: -1 }, type: "content", show: true, workspaceKey, workspaceId }),
  args,
});

describe("keepsSizeAtCreation", () => {
  const self = win(120);
  it.each([
    ["alone, remembered at 6 x 3", [self], win(120, [6, 3]), true],
    ["alone, remembered wider only", [self], win(120, [6, 2.3]), true],
    ["alone, remembered at the default size", [self], win(120), false],
    ["alone, not remembered", [self], undefined, false],
    ["beside another window", [self, win(121)], win(120, [6, 3]), false],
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
    expect(restoresRememberedSize(win(1, [...args]))).toBe(restores);
  });

  it("nothing comes back without an entry", () => {
    expect(restoresRememberedSize(undefined)).toBe(false);
  });
});

describe("size write-back", () => {
  const quiet = { portalActivated: false, windowResize: false, lastResizedWindowKey: 7, lastOpenAppKey: 0 };

  it.each([
    ["after the resize of this window", win(7), quiet, true],
    ["while the handle is held", win(7), { ...quiet, windowResize: true }, false],
    ["during a portal switch", win(7), { ...quiet, portalActivated: true }, false],
    ["for a hidden window", { ...win(7), show: false }, quiet, false],
    ["after another window's resize", win(8), quiet, false],
  ])("writes back %s: %s", (_label, record, state, writes) => {
    expect(writesBackSize(record, state)).toBe(writes);
  });

  it("gives the new size to every window of the key and keeps the list when nothing changes", () => {
    const windows = [win(7), win(8), win(7, [4, 2.3], 1)];
    const next = withArgs(windows, 7, [5, 2]);
    expect(next.map((w) => w.args)).toEqual([[5, 2], [4, 2.3], [5, 2]]);
    expect(next[1]).toBe(windows[1]);
    expect(withArgs(next, 7, [5, 2])).toBe(next);
  });

  it.each([
    ["just resized and remembered", win(7), win(7), quiet, true],
    ["just opened and remembered, after some resize", win(5), win(5), { ...quiet, lastOpenAppKey: 5 }, true],
    ["not remembered", win(7), undefined, quiet, false],
    ["while the handle is held", win(7), win(7), { ...quiet, windowResize: true }, false],
    ["just opened, nothing ever resized", win(5), win(5), { ...quiet, lastOpenAppKey: 5, lastResizedWindowKey: -1 }, false],
    ["neither resized nor opened last", win(9), win(9), quiet, false],
  ])("saves %s: %s", (_label, record, remembered, state, saves) => {
    expect(savesAfterSizeChange(record, remembered, state)).toBe(saves);
  });
});
