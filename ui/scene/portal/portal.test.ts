import { describe, expect, it } from "vitest";
import { roundedRectGeometry } from "./roundedRect";
import { portalBackground, previewPlanes } from "./portalScene";
import { initialWorkspaces } from "../../store";

describe("roundedRectGeometry", () => {
  it("spans its size around the origin with UVs covering 0..1 exactly once", () => {
    const g = roundedRectGeometry(4, 2, 0.05);
    g.computeBoundingBox();
    expect(g.boundingBox!.min.toArray()).toEqual([-2, -1, 0]);
    expect(g.boundingBox!.max.toArray()).toEqual([2, 1, 0]);
    const uv = Array.from(g.attributes.uv.array as Float32Array);
    expect(Math.min(...uv)).toBeCloseTo(0, 6);
    expect(Math.max(...uv)).toBeCloseTo(1, 6);
  });
});

describe("portal scene", () => {
  it.each([
    ["light", "#c6bdd9"],
    ["dark", "#000000"],
    ["custom", "#123456"],
    ["null", "#ffffff"],
  ])("background for theme %s is %s", (theme, colour) => {
    expect(portalBackground(theme, "#123456")).toBe(colour);
  });

  it("previews each window of the workspace at its body centre, hidden ones at scale 0", () => {
    const planes = previewPlanes(initialWorkspaces[1].windows);
    expect(planes[0]).toMatchObject({ centre: [4, 3 - 2.3 / 2, -10], width: 4, height: 2.3, scale: 1 });
    expect(planes.map((p) => p.scale)).toEqual([1, 1, 1, 0]); // Dev Settings is hidden
  });
});
