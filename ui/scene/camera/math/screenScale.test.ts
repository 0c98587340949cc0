import { describe, expect, it } from "vitest";
import { PerspectiveCamera, Vector3 } from "three";
import { actualSizeDistance, unitsPerScreenPixel } from "./screenScale";

/** Page pixels that `span` scene units at distance `d` straight ahead cover, by three's own projection. */
function projectedPixels(fov: number, width: number, height: number, d: number, span: number): number {
  const camera = new PerspectiveCamera(fov, width / height, 0.01, 1000);
  camera.updateMatrixWorld();
  const top = new Vector3(0, span / 2, -d).project(camera);
  const bottom = new Vector3(0, -span / 2, -d).project(camera);
  return ((top.y - bottom.y) / 2) * height;
}

describe("actualSizeDistance", () => {
  it.each([
    [70, 1280, 800, 483],
    [70, 480, 900, 483],
    [45, 1920, 1080, 240],
  ])("at fov %i in a %i × %i view a window's pixel covers one page pixel (%i pixels a unit)", (fov, width, height, unitScale) => {
    const d = actualSizeDistance({ fov, heightPx: height }, unitScale);
    // 300 CSS pixels of window content, 300 / unitScale units.
    expect(projectedPixels(fov, width, height, d, 300 / unitScale)).toBeCloseTo(300, 6);
  });
});

describe("unitsPerScreenPixel", () => {
  it.each([
    [70, 800, 3],
    [70, 1200, 0.5],
    [45, 1080, 12],
  ])("at fov %i in a view %i pixels high, 8 pixels' worth of units at distance %f covers 8 pixels", (fov, height, d) => {
    expect(projectedPixels(fov, height, height, d, 8 * unitsPerScreenPixel({ fov, heightPx: height }, d))).toBeCloseTo(8, 6);
  });
});
