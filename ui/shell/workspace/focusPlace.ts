// Where keyboard focus is, as the workspace's keyboard map sees it.
import type { WindowId } from "../../store/types";

/** Carried by a window's readable group, with the window's id. */
export const GROUP_ATTRIBUTE = "data-window-group";
/** Carried by a window's title bar and body in the scene, with the window's id. */
export const WINDOW_ATTRIBUTE = "data-window";
/** Carried by a window's body alone: what Enter moves focus into. */
export const BODY_ATTRIBUTE = "data-window-body";
/** The toolbar's own buttons, not those of the popups it holds (which lie deeper inside it). */
export const TOOLBAR_BUTTONS = '[role="toolbar"] > button, [role="toolbar"] > * > button';
export const FOCUSABLE = 'button, input, select, textarea, a[href], [tabindex]:not([tabindex="-1"])';

export type FocusPlace =
  /** The workspace has focus: nothing at all, the region, or one window's group. */
  | { kind: "workspace"; window: WindowId | null }
  /** A window's own control, panel or embedded page has it. */
  | { kind: "inside"; window: WindowId }
  /** One of the toolbar's own buttons, where the workspace's keys work as in the workspace. */
  | { kind: "toolbar" }
  /** A popup, a dialog, anything else. */
  | { kind: "elsewhere" };

export function focusPlace(active: Element | null, region: Element | null): FocusPlace {
  if (!active || active === active.ownerDocument.body || active === active.ownerDocument.documentElement) {
    return { kind: "workspace", window: null };
  }
  if (region?.contains(active)) {
    const group = active.getAttribute(GROUP_ATTRIBUTE);
    return { kind: "workspace", window: group };
  }
  const window = active.closest(`[${WINDOW_ATTRIBUTE}]`)?.getAttribute(WINDOW_ATTRIBUTE);
  if (window != null) return { kind: "inside", window };
  return active.matches(TOOLBAR_BUTTONS) ? { kind: "toolbar" } : { kind: "elsewhere" };
}
