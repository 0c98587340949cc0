import { describe, expect, it } from "vitest";
import { LIST_KEYS, MENU_KEYS, moveOf, movedIndex, type ListMove } from "./focusMoves";

describe("movedIndex", () => {
  it.each<[string, number, number, ListMove, number]>([
    ["next from the middle", 1, 3, "next", 2],
    ["next wraps from the last to the first", 2, 3, "next", 0],
    ["previous wraps from the first to the last", 0, 3, "previous", 2],
    ["next from none starts at the first", -1, 3, "next", 0],
    ["previous from none starts at the last", -1, 3, "previous", 2],
    ["first", 2, 3, "first", 0],
    ["last", 0, 3, "last", 2],
    ["a single entry stays itself", 0, 1, "next", 0],
    ["no entries", -1, 0, "next", -1],
    ["no entries, last", -1, 0, "last", -1],
  ])("%s", (_case, index, count, move, expected) => {
    expect(movedIndex(index, count, move)).toBe(expected);
  });
});

describe("moveOf", () => {
  it.each([
    ["menu", MENU_KEYS, "ArrowDown", "next"],
    ["menu", MENU_KEYS, "ArrowUp", "previous"],
    ["menu", MENU_KEYS, "Home", "first"],
    ["menu", MENU_KEYS, "End", "last"],
    // In the launcher Home and End move the search field's caret.
    ["list", LIST_KEYS, "Home", undefined],
    ["list", LIST_KEYS, "ArrowDown", "next"],
    ["menu", MENU_KEYS, "ArrowLeft", undefined],
    ["menu", MENU_KEYS, "toString", undefined],
  ])("%s: %s", (_keys, keys, key, expected) => {
    expect(moveOf(keys, key)).toBe(expected);
  });
});
