import { useCallback, useEffect, useRef, type RefObject } from "react";
import type { WindowId } from "../../store/types";
import { focusOpener, installFocusReturn } from "../../popups/focusReturn";
import type { FocusTargets } from "../keyboard/workspaceKeys";
import { focusPlace, GROUP_ATTRIBUTE } from "./focusPlace";
import { focusWanted } from "./spoken";
import { keyboardWindow } from "./keyboardWindow";

/**
 * Remembers where the keyboard last was in the workspace (a window, or the workspace itself) and gives
 * back a function that returns it there. Popups closing use it in place of an opener the keyboard must
 * not be left on: a toolbar button, nothing, or something gone with the popup. Keeps `keyboardWindow`
 * up to date on the way.
 */
export function useFocusReturn(region: RefObject<HTMLElement | null>, focus: FocusTargets): () => void {
  const last = useRef<WindowId | null>(null);
  const back = useCallback(() => {
    if (last.current === null || !focus.window(last.current)) focus.workspace();
  }, [focus]);

  useEffect(() => {
    const onFocusIn = (event: FocusEvent) => {
      const place = focusPlace(event.target as Element, region.current);
      if (place.kind === "workspace" || place.kind === "inside") last.current = place.window;
      keyboardWindow.set(place.kind === "workspace" ? place.window : null);
    };
    // Focus gone to nothing, or into an embedded page's own document.
    const onFocusOut = (event: FocusEvent) => {
      if (event.relatedTarget === null) keyboardWindow.set(null);
    };
    document.addEventListener("focusin", onFocusIn);
    document.addEventListener("focusout", onFocusOut);
    const uninstall = installFocusReturn((opener) => {
      // A popup that sent the user to a window leaves the keyboard there.
      if (focusWanted.current !== null || document.activeElement?.hasAttribute(GROUP_ATTRIBUTE)) return;
      const usable = opener instanceof HTMLElement && opener.isConnected && opener !== document.body;
      if (usable && focusPlace(opener, region.current).kind !== "toolbar") focusOpener(opener);
      else back();
    });
    return () => {
      document.removeEventListener("focusin", onFocusIn);
      document.removeEventListener("focusout", onFocusOut);
      uninstall();
    };
  }, [region, back]);

  return back;
}
