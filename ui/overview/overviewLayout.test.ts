import { describe, expect, it } from "vitest";
import { miniatures, portalLinks, tileLayout, type Rect } from "./overviewLayout";
import { workspaceTree } from "./workspaceTree";
import { win, workspace } from "./fixtures";

const nodes = workspaceTree(
  [
    workspace(0, [win("App", -5, 5, -1), win("A", 0, 5, -1, 101), win("B", 5, 5, -1, 102)]),
    workspace(1, [win("Deep", 0, 5, -5, 103)]),
    workspace(2, []),
    workspace(3, []),
  ],
  (p) => p.title,
);
const area = { width: 1000, height: 600 };
const tiles = tileLayout(nodes, area, 20);
const overlap = (a: Rect, b: Rect) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe("tileLayout", () => {
  it("puts each depth in a column and a parent level with the middle of its children, all within the area", () => {
    const [home, a, deep, b] = [0, 1, 3, 2].map((i) => tiles.get(i)!);
    expect(a.x).toBeGreaterThan(home.x);
    expect(deep.x).toBeGreaterThan(a.x);
    expect(b.x).toBe(a.x);
    expect(home.y + home.height / 2).toBeCloseTo((a.y + b.y + b.height) / 2);
    expect(deep.y).toBe(a.y);
    for (const t of tiles.values()) {
      expect(t.x).toBeGreaterThanOrEqual(0);
      expect(t.y).toBeGreaterThanOrEqual(0);
      expect(t.x + t.width).toBeLessThanOrEqual(area.width);
      expect(t.y + t.height).toBeLessThanOrEqual(area.height);
    }
    const all = [...tiles.values()];
    for (const [i, t] of all.entries()) for (const u of all.slice(i + 1)) expect(overlap(t, u)).toBe(false);
  });
});

describe("miniatures", () => {
  const box = { x: 10, y: 20, width: 300, height: 100 };
  it("keeps the windows' places and proportions, fitted and centred in the area", () => {
    const [left, right] = miniatures([win("L", -3, 5, -1), win("R", 3, 5, -1)], {}, 483, box);
    // Two 4 × 2.5 windows side by side span 10 × 2.5: the width decides the scale (30 px a unit).
    expect(left.rect).toEqual({ x: 10, y: 20 + (100 - 75) / 2, width: 120, height: 75 });
    expect(right.rect.x).toBe(10 + 180);
  });

  it("takes a window's drawn size over its record's and draws nearer windows over farther ones", () => {
    const far = win("Far", 0, 5, -9);
    const near = win("Near", 0, 5, -1);
    const [a, b] = miniatures([near, far], { [near.id]: { width: 483 * 2, height: 483 } }, 483, box);
    expect(a.rect.width / b.rect.width).toBeCloseTo(0.5);
    expect([a.layer, b.layer]).toEqual([1, 0]);
  });
});

describe("portalLinks", () => {
  it("links each portal's miniature to the left edge of the tile it leads to", () => {
    const drawn = new Map(nodes.map((n) => [n.index, miniatures(n.windows, {}, 483, tiles.get(n.index)!)]));
    const links = portalLinks(nodes, tiles, drawn);
    expect(links).toHaveLength(3);
    const deep = links.find((l) => l.to.x === tiles.get(3)!.x)!;
    const portal = drawn.get(1)![0].rect;
    expect(deep.from).toEqual({ x: portal.x + portal.width / 2, y: portal.y + portal.height / 2 });
  });
});
