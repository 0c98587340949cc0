import type { CSSProperties } from "react";
import type { PixelSize } from "../store/windowSizes";

// Engine workaround, kept apart for its own sake. WebKitGTK (2.50, as Debian ships it) composites the
// window overlays, which drei lays out in 3D around centres (the scene box's, and each overlay's own,
// moved by -50 %), far from where layout puts them when a centre falls on half a pixel: with the view
// out of full screen (775 pixels high under the menu bar) title bars went missing behind the canvas
// and bodies were drawn a hundred pixels low; after a resize to an odd width a title bar showed as a
// stub away from the place that takes its clicks. Every element's layout box was right. Boxes of even
// whole-pixel sizes put every centre on a whole pixel, and the overlays land in place. Remove both
// once the real-window tests that leave full screen and resize a window (host/e2e/visual.test.mjs)
// pass without them.

/**
 * The scene's box: at most one pixel of the page background is left uncovered along the right and
 * bottom edges, where the transparent scene shows that background anyway. The insets stay as well:
 * an engine that cannot round drops the sizes and still fills the area.
 */
export const EVEN_PIXEL_BOX: CSSProperties = {
  inset: 0,
  width: "round(down, 100%, 2px)",
  height: "round(down, 100%, 2px)",
};

/** A window's content size in whole pixels, each an even number (the nearest one). */
export function evenPixels(size: PixelSize): PixelSize {
  const even = (value: number) => 2 * Math.round(value / 2);
  return { width: even(size.width), height: even(size.height) };
}
