import { describe, expect, it } from "vitest";
import { makeWindow } from "../initialWorkspaces";
import type { WindowRecord } from "../types";
import { appendMissing, applyRemembered, dropRemembered, findRemembered, saveRemembered } from "./rememberedList";

const win = (id: string, x = 0): WindowRecord =>
  makeWindow({ id, key: 0, name: "app_1", title: `w${id}`, position: { x, y: 5, z: -1 }, type: "content", show: true, workspaceKey: 2, workspaceId: 0 });

describe("findRemembered", () => {
  it("matches on the window's id alone", () => {
    const list = [win("1:2"), win("0:2"), win("-:7")];
    expect(findRemembered(list, { id: "0:2" })).toBe(list[1]);
    expect(findRemembered(list, { id: "0:7" })).toBeUndefined();
  });
});

describe("saveRemembered", () => {
  it("replaces the window's own entry in place", () => {
    const list = [win("a"), win("b", 1), win("c")];
    const moved = { ...list[1], position: { x: 9, y: 9, z: 9 } };
    const saved = saveRemembered(list, moved);
    expect(saved.appended).toBe(false);
    expect(saved.planeDatas).toEqual([list[0], moved, list[2]]);
  });

  it("appends a window that has no entry yet", () => {
    const saved = saveRemembered([win("a")], win("b"));
    expect(saved.appended).toBe(true);
    expect(saved.planeDatas).toHaveLength(2);
  });
});

describe("dropRemembered", () => {
  it("drops the closed window's entry and leaves windows of the same key in other workspaces alone", () => {
    const list = [win("0:2"), win("0:5"), win("1:2")];
    expect(dropRemembered(list, "0:2")).toEqual([list[1], list[2]]);
    expect(dropRemembered(list, "w-gone")).toEqual(list);
  });
});

describe("applyRemembered", () => {
  it("moves and resizes only the named windows that are remembered", () => {
    const windows = [win("a"), win("b"), win("c")];
    const entry = { ...win("b"), position: { x: 3, y: 4, z: -7 }, args: [6, 3] as [number, number], title: "old" };
    const next = applyRemembered(windows, [entry, win("a", 8), { ...win("c", 8) }], ["a", "b"]);
    expect(next[0]).toEqual({ ...windows[0], position: win("a", 8).position });
    expect(next[1]).toEqual({ ...windows[1], position: { x: 3, y: 4, z: -7 }, args: [6, 3] });
    expect(next[2]).toBe(windows[2]);
  });

  it("returns the same list when every remembered window already stands where it was saved", () => {
    const windows = [win("a"), win("b")];
    expect(applyRemembered(windows, [win("b")], ["a", "b"])).toBe(windows);
  });
});

describe("appendMissing", () => {
  it("appends the windows without an entry and is idempotent", () => {
    const windows = [win("a"), win("b"), win("c")];
    const once = appendMissing([win("b")], windows);
    expect(once.map((e) => e.id)).toEqual(["b", "a", "c"]);
    expect(appendMissing(once, windows)).toBe(once);
  });
});
