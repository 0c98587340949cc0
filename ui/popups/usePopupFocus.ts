import { useLayoutEffect, useRef, type RefObject } from "react";
import { holdFocus, type FocusHoldOptions } from "./holdFocus";

export interface PopupFocusOptions extends Omit<FocusHoldOptions, "initial"> {
  initial?: RefObject<HTMLElement | null>;
}

/**
 * Holds the focus in the popup at `container` while it is mounted (see holdFocus). Laid out before
 * paint, so the popup never shows without the focus, and released while its elements still exist.
 */
export function usePopupFocus(container: RefObject<HTMLElement | null>, { onEscape, initial, items }: PopupFocusOptions): void {
  const escape = useRef(onEscape);
  escape.current = onEscape;
  useLayoutEffect(() => {
    const element = container.current;
    if (!element) return;
    return holdFocus(element, { onEscape: () => escape.current(), initial: initial?.current, items });
  }, [container, initial, items]);
}
