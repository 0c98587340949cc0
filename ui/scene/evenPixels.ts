import type { CSSProperties } from "react";
import type { PixelSize } from "../store/windowSizes";

// Engine workaround, kept apart for its own sake. WebKitGTK (2.50, as Debian ships it) composites the
// window overlays, which drei lays out in 3D around centres (the scene box's, and each overlay's own,
// moved by -50 %), far from where layout puts them when a centre falls on half a pixel of the screen:
// with the view out of full screen (775 pixels high under the menu bar) title bars went missing behind
// the canvas and bodies were drawn a hundred pixels low; after a resize to an odd width a title bar
// showed as a stub away from the place that takes its clicks; at a display scale of 1.5 title bars
// stood beside their bodies or were missing. Every element's layout box was right. Boxes whose sizes
// are an even number of screen pixels put every centre on a whole pixel, and the overlays land in
// place: at scale 1 an even number of CSS pixels, at 1.5 a multiple of four, at 2 any whole number.
// Remove it once the real-window tests (host/e2e/visual.test.mjs, and scales.test.mjs at 2 and 1.5)
// pass without it.

/**
 * Screen pixels per CSS pixel: the display's scale, times the zoom WebKitGTK gives the page from the font
 * resolution (GDK_DPI_SCALE, Xft.dpi), which devicePixelRatio leaves out; the window's width is counted in
 * the toolkit's pixels, the visual viewport's in the page's.
 */
export function screenPixelsPerCssPixel(view: Pick<Window, "devicePixelRatio" | "outerWidth" | "visualViewport"> = window): number {
  const viewport = view.visualViewport?.width ?? 0;
  const zoom = view.outerWidth > 0 && viewport > 0 ? view.outerWidth / viewport : 1;
  return view.devicePixelRatio * zoom;
}

/** The fewest whole CSS pixels that make an even number of screen pixels; 2 for a scale with none up to 16. */
export function evenStep(scale: number): number {
  for (let step = 1; step <= 16; step++) {
    const half = (step * scale) / 2;
    if (Math.abs(half - Math.round(half)) < 0.001) return step;
  }
  return 2;
}

// Outside a page (the scene's logic under test) there is no display: its scale is 1.
const currentStep = () => evenStep(typeof window === "undefined" ? 1 : screenPixelsPerCssPixel());

/**
 * The scene's box: at most a step of the page background is left uncovered along the right and bottom
 * edges, where the transparent scene shows that background anyway. The insets stay as well: an engine
 * that cannot round drops the sizes and still fills the area.
 */
export function evenPixelBox(step = currentStep()): CSSProperties {
  return { inset: 0, width: `round(down, 100%, ${step}px)`, height: `round(down, 100%, ${step}px)` };
}

/** A window's content size in whole CSS pixels, each the nearest multiple of the step. */
export function evenPixels(size: PixelSize, step = currentStep()): PixelSize {
  const even = (value: number) => step * Math.round(value / step);
  return { width: even(size.width), height: even(size.height) };
}
