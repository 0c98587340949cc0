// The title bar's height, in the two measures the window's layout uses.

/** In CSS pixels, as the title bar is laid out; the resize handles frame it at the pixel scale. */
export const TITLE_BAR_HEIGHT_PX = 100;

/**
 * In scene units, as the layout places the body below it, sizes a portal's frame and snaps
 * neighbours: 0.2, a little less than the pixel height at 483 pixels a unit.
 */
export const TITLE_BAR_UNITS = 0.2;
