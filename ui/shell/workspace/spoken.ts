import type { WindowId } from "../../store/types";
import { Slot } from "../../slot";

/**
 * What the workspace's status line says next, from outside the workspace (a trip the overview made,
 * say); a new object each time, so the same words are said again.
 */
export const spoken = new Slot<{ text: string } | null>(null);

/** The window whose readable group takes the focus as soon as it is on the page (after a trip to its workspace). */
export const focusWanted = new Slot<WindowId | null>(null);
