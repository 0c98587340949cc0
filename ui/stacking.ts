/**
 * The page's whole stacking order, bottom to top. Every layer that can overlap another takes its
 * z-index from here.
 *
 * The scene's container is positioned with a z-index, so it forms a stacking context of its own:
 * the canvas (which drei lifts to a z-index in the millions for its blending occlusion) and the
 * window overlays stay inside it, and everything listed above the scene lies over all of it and
 * takes the pointer.
 */
export const STACKING = {
  /** The 3D scene with its window overlays. */
  scene: 10,
  /** The toolbar while nothing dims the interface: above the scene by document order. */
  toolbar: 10,
  /** The veil over the scene while the launcher is open. */
  veil: 20,
  /** The toolbar with the launcher's panel, over the veil. */
  toolbarOverVeil: 30,
  /** The bar itself, inside the toolbar's stacking context. */
  toolbarBar: 20,
  /** Popups of the toolbar, inside the bar's stacking context. */
  toolbarPopup: 10,
  /** Page-level popovers opened from a window's title bar (drawn outside the scene). */
  titleBarPopover: 40,
  /** Notices of failures and outcomes: over the workspace and its popovers, never over a modal dialog. */
  notices: 50,
  /** The modal dialogs: SweetAlert2's own container z-index, kept here so nothing is placed over it. */
  dialogs: 1060,
  /** The boot splash, covering the workspace until it has drawn. */
  splash: 2000,
} as const;
