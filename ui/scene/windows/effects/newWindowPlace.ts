import type { NavigationState } from "../../../store/navigationSlice";
import type { Vec3, WindowId, WindowRecord } from "../../../store/types";
import type { PixelSize } from "../../../store/windowSizes";
import { clampAcross } from "../drag/dragMath";
import { TITLE_BAR_UNITS } from "../titleBar";
import { freePlace, seenAt, viewBoxAt, type Box, type ViewAt } from "./freePlace";
import { SNAP_GAP } from "./sticking";

/**
 * A view full of windows is searched again over this many times its width and height round the same
 * middle: a window placed just out of view, where a pan finds it, is better than one over another.
 */
const WIDER_SEARCH = 3;

const grown = (box: Box, by: number): Box => {
  const x = (box.minX + box.maxX) / 2;
  const y = (box.minY + box.maxY) / 2;
  const halfW = ((box.maxX - box.minX) * by) / 2;
  const halfH = ((box.maxY - box.minY) * by) / 2;
  return { minX: x - halfW, maxX: x + halfW, minY: y - halfH, maxY: y + halfH };
};

export interface NewWindowInput {
  /** The windows of the workspace it opens in. */
  windows: readonly WindowRecord[];
  /** Where each window was last placed: its own record, or for one not drawn yet the place it is about to take. */
  placeOf: (window: WindowRecord) => Vec3;
  /** The sizes windows are drawn at, in pixels; a window not drawn yet will be drawn at `newSize`. */
  sizes: Readonly<Record<WindowId, PixelSize>>;
  unitScale: number;
  /** The size a new window is drawn at, in pixels. */
  newSize: PixelSize;
  view: ViewAt;
  /** The depth new windows open at. */
  depth: number;
  bounds: Pick<NavigationState, "minBoundX" | "maxBoundX" | "minBoundY" | "maxBoundY" | "minBoundZ">;
}

/**
 * The top centre of a new window: the free place nearest the middle of the view above the toolbar, at
 * `depth`, clear of every shown window as the camera sees them; when the view has no room, the nearest
 * free place round it; null when there is none there either.
 */
export function newWindowPlace({ windows, placeOf, sizes, unitScale, newSize, view, depth, bounds }: NewWindowInput): Vec3 | null {
  const shown = viewBoxAt(view, depth);
  if (!shown) return null;
  const taken = windows.flatMap<Box>((w) => {
    if (!w.show) return [];
    const size = sizes[w.id] ?? newSize;
    const p = placeOf(w);
    const width = size.width / unitScale;
    const box = { minX: p.x - width / 2, maxX: p.x + width / 2, minY: p.y - TITLE_BAR_UNITS - size.height / unitScale, maxY: p.y };
    return seenAt(box, p.z, depth, view.camera) ?? [];
  });
  const body = newSize.height / unitScale;
  const search = (area: Box) =>
    freePlace({
      view: area,
      centre: { x: (shown.minX + shown.maxX) / 2, y: (shown.minY + shown.maxY) / 2 },
      size: { width: newSize.width / unitScale, height: body + TITLE_BAR_UNITS },
      taken,
      gap: SNAP_GAP,
      allowed: (box) => {
        const top = { x: (box.minX + box.maxX) / 2, y: box.maxY };
        const walled = clampAcross(top, bounds, body);
        return walled.x === top.x && walled.y === top.y;
      },
    });
  const place = search(shown) ?? search(grown(shown, WIDER_SEARCH));
  return place && { x: (place.minX + place.maxX) / 2, y: place.maxY, z: depth };
}
