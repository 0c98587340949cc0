// The order in which the keyboard and a screen reader visit the windows: as one reads the screen,
// top to bottom, then left to right.
import type { Vec3 } from "../../store/types";
import type { WindowBox } from "../../scene/sceneHandles";
import type { FramingView } from "../../scene/camera/math/framing";

/** A rectangle in view units: x to the right, y downwards, the view's centre at 0. */
export interface ScreenRect {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

/** Where a window's box lies on screen for a camera at `camera` looking along −z; null behind it. */
export function screenRect(box: WindowBox, camera: Vec3, view: FramingView): ScreenRect | null {
  const depth = camera.z - box.z;
  if (!(depth > 0)) return null;
  const halfHeight = depth * Math.tan((view.fov * Math.PI) / 360);
  const halfWidth = halfHeight * view.aspect;
  return {
    left: (box.minX - camera.x) / halfWidth,
    right: (box.maxX - camera.x) / halfWidth,
    top: (camera.y - box.maxY) / halfHeight,
    bottom: (camera.y - box.minY) / halfHeight,
  };
}

/**
 * Keys in reading order. A window whose top lies above the middle of the first window of a row
 * belongs to that row; rows go top to bottom and each row left to right. Windows without a place
 * on screen come last, in the order given.
 */
export function readingOrder<Key>(items: readonly { key: Key; rect: ScreenRect | null }[]): Key[] {
  const placed = items.filter((i) => i.rect !== null) as { key: Key; rect: ScreenRect }[];
  placed.sort((a, b) => a.rect.top - b.rect.top);
  const order: Key[] = [];
  for (let start = 0; start < placed.length; ) {
    const first = placed[start].rect;
    const middle = (first.top + first.bottom) / 2;
    let end = start + 1;
    while (end < placed.length && placed[end].rect.top < middle) end++;
    const row = placed.slice(start, end).sort((a, b) => a.rect.left - b.rect.left);
    order.push(...row.map((i) => i.key));
    start = end;
  }
  return [...order, ...items.filter((i) => i.rect === null).map((i) => i.key)];
}

/**
 * `fresh` in the order `previous` had them (by identity), those new to it after, in their fresh order:
 * a focused group must not be moved in the page, which would take focus from it.
 */
export function keptOrder<T, Id>(previous: readonly Id[], fresh: readonly T[], id: (item: T) => Id): T[] {
  const rank = (item: T) => {
    const at = previous.indexOf(id(item));
    return at === -1 ? previous.length : at;
  };
  return fresh
    .map((item, i) => ({ item, i }))
    .sort((a, b) => rank(a.item) - rank(b.item) || a.i - b.i)
    .map(({ item }) => item);
}
