// Where the overview draws each workspace's tile, the miniatures of its windows and the links of
// its portals, in page pixels. Drawn from the records alone: no page is rendered for it.
import type { WindowId, WindowRecord } from "../store/types";
import type { PixelSize } from "../store/windowSizes";
import { TITLE_BAR_UNITS } from "../scene/windows/titleBar";
import type { WorkspaceNode } from "./workspaceTree";

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** Tiles keep the shape of a wide screen, and never grow past this width however few there are. */
const TILE_ASPECT = 16 / 10;
const MOST_TILE_WIDTH = 480;
/** The tile's name row above its miniatures, and the margin round them. */
export const TILE_HEADER_PX = 28;
const TILE_PADDING_PX = 8;

/**
 * Tiles laid out as the tree reads, left to right: a workspace's depth behind Home gives its column
 * and the workspaces it leads to lie in the next column, itself level with the middle of them. Tiles
 * take the largest size at which every column and row fits `area` with `gap` between them, and the
 * whole is centred.
 */
export function tileLayout(nodes: readonly WorkspaceNode[], area: { width: number; height: number }, gap: number): Map<number, Rect> {
  const byIndex = new Map(nodes.map((n) => [n.index, n]));
  const rowOf = new Map<number, number>();
  let leaves = 0;
  // A leaf takes the next row; a parent stands midway between its first and last child.
  const place = (node: WorkspaceNode): number => {
    const rows = node.children.flatMap((child) => {
      const c = byIndex.get(child);
      return c ? [place(c)] : [];
    });
    const row = rows.length === 0 ? leaves++ : (rows[0] + rows[rows.length - 1]) / 2;
    rowOf.set(node.index, row);
    return row;
  };
  if (nodes.length > 0) place(nodes[0]);
  const columns = Math.max(1, ...nodes.map((n) => n.path.length));
  const rows = Math.max(1, leaves);
  const cellWidth = (area.width - gap * (columns + 1)) / columns;
  const cellHeight = (area.height - gap * (rows + 1)) / rows;
  const width = Math.max(0, Math.min(cellWidth, cellHeight * TILE_ASPECT, MOST_TILE_WIDTH));
  const height = width / TILE_ASPECT;
  const left = (area.width - (columns * width + (columns - 1) * gap)) / 2;
  const top = (area.height - (rows * height + (rows - 1) * gap)) / 2;
  const tiles = new Map<number, Rect>();
  for (const node of nodes) {
    tiles.set(node.index, {
      x: left + (node.path.length - 1) * (width + gap),
      y: top + (rowOf.get(node.index) ?? 0) * (height + gap),
      width,
      height,
    });
  }
  return tiles;
}

/** One window drawn small in its tile. */
export interface Miniature {
  window: WindowRecord;
  rect: Rect;
  /** Its place among the tile's windows from farthest (0) to nearest: nearer ones are drawn over farther ones. */
  layer: number;
}

/** The area of a tile its miniatures fit in: below its name, within its margin. */
export function miniatureArea(tile: Rect): Rect {
  return {
    x: tile.x + TILE_PADDING_PX,
    y: tile.y + TILE_HEADER_PX,
    width: Math.max(0, tile.width - 2 * TILE_PADDING_PX),
    height: Math.max(0, tile.height - TILE_HEADER_PX - TILE_PADDING_PX),
  };
}

/**
 * The windows at their places, seen from the front and scaled as one to fit `area`, centred, in the
 * order given. A window is as wide and tall as it is drawn
 * (`sizes`, in pixels), or as its record says before it has been drawn.
 */
export function miniatures(
  windows: readonly WindowRecord[],
  sizes: Readonly<Record<WindowId, PixelSize>>,
  unitScale: number,
  area: Rect,
): Miniature[] {
  if (windows.length === 0) return [];
  const boxes = windows.map((w) => {
    const size = sizes[w.id];
    const width = size ? size.width / unitScale : w.args[0];
    const body = size ? size.height / unitScale : w.args[1];
    return { window: w, minX: w.position.x - width / 2, maxX: w.position.x + width / 2, minY: w.position.y - TITLE_BAR_UNITS - body, maxY: w.position.y };
  });
  const minX = Math.min(...boxes.map((b) => b.minX));
  const maxX = Math.max(...boxes.map((b) => b.maxX));
  const minY = Math.min(...boxes.map((b) => b.minY));
  const maxY = Math.max(...boxes.map((b) => b.maxY));
  const scale = Math.min(area.width / (maxX - minX), area.height / (maxY - minY));
  const left = area.x + (area.width - (maxX - minX) * scale) / 2;
  const top = area.y + (area.height - (maxY - minY) * scale) / 2;
  const depthOrder = windows.map((w) => w.position.z).sort((a, b) => a - b);
  return boxes.map((b) => ({
    window: b.window,
    rect: { x: left + (b.minX - minX) * scale, y: top + (maxY - b.maxY) * scale, width: (b.maxX - b.minX) * scale, height: (b.maxY - b.minY) * scale },
    layer: depthOrder.indexOf(b.window.position.z),
  }));
}

/** A portal's link: from its miniature's centre to the left edge of the tile of the workspace it leads to. */
export interface Link {
  portal: WindowId;
  from: { x: number; y: number };
  to: { x: number; y: number };
}

export function portalLinks(nodes: readonly WorkspaceNode[], tiles: ReadonlyMap<number, Rect>, miniaturesOf: ReadonlyMap<number, readonly Miniature[]>): Link[] {
  return nodes.flatMap((node) => {
    const tile = tiles.get(node.index);
    const parent = node.path.length > 1 ? node.path[node.path.length - 2] : undefined;
    const from = parent === undefined ? undefined : miniaturesOf.get(parent)?.find((m) => m.window.id === node.portal?.id)?.rect;
    if (!tile || !from || !node.portal) return [];
    return [{ portal: node.portal.id, from: { x: from.x + from.width / 2, y: from.y + from.height / 2 }, to: { x: tile.x, y: tile.y + tile.height / 2 } }];
  });
}
