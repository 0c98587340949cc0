import type { CSSProperties } from "react";

/**
 * Engine workaround, kept apart for its own sake. WebKitGTK (2.50, as Debian ships it) composites the
 * window overlays, which drei lays out in 3D around the centre of the scene's box, far from where
 * layout puts them when that box measures an odd number of pixels: with the view out of full screen
 * (775 pixels high under the menu bar) title bars went missing behind the canvas and bodies were
 * drawn a hundred pixels low, although every element's layout box was right. A box of even size
 * puts the centre on a whole pixel, and the overlays land in place; at most one pixel of the page
 * background is left uncovered along the right and bottom edges, where the transparent scene shows
 * that background anyway. Remove once the real-window test that leaves full screen
 * (host/e2e/visual.test.mjs) passes without it. The insets stay as well: an engine that cannot round
 * drops the sizes and still fills the area.
 */
export const EVEN_PIXEL_BOX: CSSProperties = {
  inset: 0,
  width: "round(down, 100%, 2px)",
  height: "round(down, 100%, 2px)",
};
