// How scene units at a distance from the camera meet the page's pixels. The camera looks along −z,
// so the view's height spans 2 d tan(fov / 2) units at distance d.

export interface ScreenView {
  /** Vertical field of view in degrees. */
  fov: number;
  /** The view's height in page pixels. */
  heightPx: number;
}

/** Scene units that one page pixel covers at `distance` in front of the camera. */
export function unitsPerScreenPixel(view: ScreenView, distance: number): number {
  return (2 * distance * Math.tan((view.fov * Math.PI) / 360)) / view.heightPx;
}

/**
 * How far in front of a window the camera stands for one of the window's CSS pixels (1 / `unitScale`
 * units) to cover one page pixel. Nearer magnifies, farther shrinks.
 */
export function actualSizeDistance(view: ScreenView, unitScale: number): number {
  return 1 / unitScale / unitsPerScreenPixel(view, 1);
}
