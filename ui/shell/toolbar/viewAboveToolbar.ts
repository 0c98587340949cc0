/** The page's view as the keyboard's framing needs it, measured as it stands now. */
export interface ViewMeasure {
  /** The view's height in page pixels. */
  heightPx: number;
  /** Share of that height the toolbar hides along the bottom edge. */
  coveredBelow: number;
}

/** The scene fills the page; the toolbar lies over its bottom edge. */
export function viewAboveToolbar(): ViewMeasure {
  const heightPx = window.innerHeight;
  const top = document.querySelector('[role="toolbar"]')?.getBoundingClientRect().top ?? heightPx;
  return { heightPx, coveredBelow: heightPx > 0 ? Math.max(0, heightPx - top) / heightPx : 0 };
}
