import { addAfterEffect } from "@react-three/fiber";
import { WINDOW_ATTRIBUTE } from "../../shell/workspace/focusPlace";
import { keyboardWindow } from "../../shell/workspace/keyboardWindow";
import { windowPartId } from "../../shell/workspace/windowParts";

/** The ring's width on the screen, whatever the window's distance (see style.css's focus ring). */
export const SCREEN_RING_PX = 2;

/**
 * The width to give the ring in a window's own pixels so that it is `SCREEN_RING_PX` on the screen: a window's
 * overlays are drawn scaled by its distance, a quarter of their size at the start view, which would leave a
 * ring of 2 of its pixels half a pixel wide.
 */
export function ringWidthInWindowPixels(screenWidth: number, layoutWidth: number): number | null {
  if (!(screenWidth > 0) || !(layoutWidth > 0)) return null;
  return SCREEN_RING_PX / (screenWidth / layoutWidth);
}

const RING_WIDTH = "--focus-ring-width";

/** The window the keyboard is on, or whose title-bar control or page has the focus. */
function focusedWindow(): string | null {
  if (keyboardWindow.current !== null) return keyboardWindow.current;
  const focused = document.activeElement;
  return focused instanceof Element ? (focused.closest(`[${WINDOW_ATTRIBUTE}]`)?.getAttribute(WINDOW_ATTRIBUTE) ?? null) : null;
}

/**
 * Keeps the rings in the window the keyboard is in at their screen width (its own ring and its title-bar
 * controls', which inherit the width): after each drawn frame (which may have moved the camera or the window)
 * and when the focus moves. Reads one element's box per frame while a window holds the focus and nothing
 * otherwise; draws nothing by itself.
 */
export function keepKeyboardRingWidth(): () => void {
  let ringed: string | null = null;
  const parts = (id: string) =>
    [windowPartId(id, "title-bar"), windowPartId(id, "body")]
      .map((part) => document.getElementById(part))
      .filter((element): element is HTMLElement => element !== null);
  const update = () => {
    const id = focusedWindow();
    if (ringed !== null && ringed !== id) for (const element of parts(ringed)) element.style.removeProperty(RING_WIDTH);
    ringed = id;
    if (id === null) return;
    const elements = parts(id);
    const measured = elements[0];
    if (!measured) return;
    const width = ringWidthInWindowPixels(measured.getBoundingClientRect().width, measured.offsetWidth);
    if (width === null) return;
    const value = `${width.toFixed(2)}px`;
    for (const element of elements) if (element.style.getPropertyValue(RING_WIDTH) !== value) element.style.setProperty(RING_WIDTH, value);
  };
  document.addEventListener("focusin", update);
  document.addEventListener("focusout", update);
  const stops = [
    addAfterEffect(update),
    keyboardWindow.subscribe(update),
    () => {
      document.removeEventListener("focusin", update);
      document.removeEventListener("focusout", update);
    },
  ];
  return () => {
    stops.forEach((stop) => stop());
    if (ringed !== null) for (const element of parts(ringed)) element.style.removeProperty(RING_WIDTH);
  };
}
