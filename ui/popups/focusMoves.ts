/** Where a key moves within a list of entries. */
export type ListMove = "next" | "previous" | "first" | "last";

/** The launcher's list: Home and End stay with its search field's caret. */
export const LIST_KEYS: Readonly<Record<string, ListMove>> = { ArrowDown: "next", ArrowUp: "previous" };

/** A vertical menu. */
export const MENU_KEYS: Readonly<Record<string, ListMove>> = { ...LIST_KEYS, Home: "first", End: "last" };

/** The move a key asks for in `keys`, or undefined when the key is not one of them. */
export function moveOf(keys: Readonly<Record<string, ListMove>>, key: string): ListMove | undefined {
  return Object.hasOwn(keys, key) ? keys[key] : undefined;
}

/**
 * The entry a move lands on among `count` entries, from `index` (−1: none of them is current).
 * Moves wrap around both ends; from none, "next" starts at the first entry and "previous" at the
 * last. −1 when there is no entry at all.
 */
export function movedIndex(index: number, count: number, move: ListMove): number {
  if (count === 0) return -1;
  switch (move) {
    case "first":
      return 0;
    case "last":
      return count - 1;
    case "next":
      return index < 0 ? 0 : (index + 1) % count;
    case "previous":
      return index < 0 ? count - 1 : (index - 1 + count) % count;
  }
}
