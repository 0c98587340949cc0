import { describe, expect, it } from "vitest";
import { makeWindow } from "../initialWorkspaces";
import type { WindowRecord } from "../types";
import { appendMissing, applyRemembered, dropRemembered, findRemembered, saveRemembered } from "./rememberedList";

const win = (key: number, workspaceKey: number, workspaceId: number | undefined, x = 0): WindowRecord =>
  makeWindow({ key, name: "app_1", title: `w${key}`, position: { x, y: 5, z: -1 }, type: "content", show: true, workspaceKey, workspaceId });

describe("findRemembered", () => {
  it("matches on workspaceKey and workspaceId together, absent ids included", () => {
    const list = [win(0, 2, 1), win(0, 2, 0), win(0, 7, undefined)];
    expect(findRemembered(list, { workspaceKey: 2, workspaceId: 0 })).toBe(list[1]);
    expect(findRemembered(list, { workspaceKey: 7, workspaceId: undefined })).toBe(list[2]);
    expect(findRemembered(list, { workspaceKey: 7, workspaceId: 0 })).toBeUndefined();
  });
});

describe("saveRemembered", () => {
  it("replaces the window's own entry in place", () => {
    const list = [win(0, 2, 1), win(1, 2, 0, 1), win(2, 3, 0)];
    const moved = { ...list[1], position: { x: 9, y: 9, z: 9 } };
    const saved = saveRemembered(list, moved);
    expect(saved.appended).toBe(false);
    expect(saved.planeDatas).toEqual([list[0], moved, list[2]]);
  });

  it("appends a window that has no entry yet", () => {
    const list = [win(0, 2, 1)];
    const saved = saveRemembered(list, win(0, 2, 0));
    expect(saved.appended).toBe(true);
    expect(saved.planeDatas).toHaveLength(2);
  });
});

describe("dropRemembered", () => {
  it("drops every entry of the closed key, in whichever workspace it was remembered", () => {
    const list = [win(0, 2, 0), win(1, 5, 0), win(2, 2, 1), win(0, 2, undefined)];
    expect(dropRemembered(list, 2)).toEqual([list[1]]);
    expect(dropRemembered(list, 42)).toEqual(list);
  });
});

describe("applyRemembered", () => {
  it("moves and resizes only the windows that are remembered", () => {
    const windows = [win(0, 0, 0), win(1, 2, 0), win(2, 1, 0)];
    const entry = { ...win(9, 2, 0), position: { x: 3, y: 4, z: -7 }, args: [6, 3] as [number, number], title: "old" };
    const next = applyRemembered(windows, [entry, win(0, 0, 1, 8)]);
    expect(next[0]).toBe(windows[0]);
    expect(next[1]).toEqual({ ...windows[1], position: { x: 3, y: 4, z: -7 }, args: [6, 3] });
    expect(next[2]).toBe(windows[2]);
  });

  it("returns the same list when every remembered window already stands where it was saved", () => {
    const windows = [win(0, 0, 0), win(1, 2, 0)];
    expect(applyRemembered(windows, [win(5, 2, 0)])).toBe(windows);
  });
});

describe("appendMissing", () => {
  it("appends the windows without an entry and is idempotent", () => {
    const windows = [win(0, 0, 0), win(1, 2, 0), win(2, 1, 0)];
    const once = appendMissing([win(7, 2, 0)], windows);
    expect(once.map((e) => e.workspaceKey)).toEqual([2, 0, 1]);
    expect(appendMissing(once, windows)).toBe(once);
  });
});
