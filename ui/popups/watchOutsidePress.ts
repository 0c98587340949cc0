import { useEffect, type RefObject } from "react";

/**
 * While `element` is on screen, a mouse-button press anywhere in the document outside it calls
 * `onOutsidePress`. A press, not a click: it comes first, so a press on another toolbar button
 * closes this popup before that button's click opens its own.
 */
export function watchOutsidePress(element: RefObject<Element | null>, onOutsidePress: () => void): void {
  useEffect(() => {
    const listener = (event: MouseEvent) => {
      const target = event.target;
      if (!element.current) return;
      if (target instanceof Node && element.current.contains(target)) return;
      onOutsidePress();
    };
    document.addEventListener("mousedown", listener);
    return () => document.removeEventListener("mousedown", listener);
  }, [element, onOutsidePress]);
}
