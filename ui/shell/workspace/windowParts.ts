// A window's title bar and body are drawn in the scene, in page elements of their own far from the window's
// readable group; the group takes them in by these ids (aria-owns), so that a screen reader hears the
// title bar's controls and the body's content as part of their window.
import type { WindowId } from "../../store/types";

export type WindowPart = "title-bar" | "body";

export const windowPartId = (id: WindowId, part: WindowPart): string => `window-${id}-${part}`;

/** What the group of a window owns: a portal has no body of its own (its frame is drawn in 3D). */
export const ownedParts = (id: WindowId, type: string): string =>
  type === "portal" ? windowPartId(id, "title-bar") : `${windowPartId(id, "title-bar")} ${windowPartId(id, "body")}`;
