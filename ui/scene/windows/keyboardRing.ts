import { addAfterEffect } from "@react-three/fiber";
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

/**
 * Keeps the ring of the window that has the keyboard at its screen width: after each drawn frame (which may have
 * moved the camera or the window) and when the keyboard moves to another window. Reads one element's box per
 * frame while a window is ringed and nothing otherwise; draws nothing by itself.
 */
export function keepKeyboardRingWidth(): () => void {
  let ringed: string | null = null;
  const parts = (id: string) =>
    [windowPartId(id, "title-bar"), windowPartId(id, "body")]
      .map((part) => document.getElementById(part))
      .filter((element): element is HTMLElement => element !== null);
  const update = () => {
    const id = keyboardWindow.current;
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
  const stops = [addAfterEffect(update), keyboardWindow.subscribe(update)];
  return () => {
    stops.forEach((stop) => stop());
    if (ringed !== null) for (const element of parts(ringed)) element.style.removeProperty(RING_WIDTH);
  };
}
