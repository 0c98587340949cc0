import { useSyncExternalStore } from "react";
import type { WindowId } from "../../store/types";
import { Slot } from "../../slot";

/** The window whose readable group has the keyboard focus, or null: the scene rings it (see style.css). */
export const keyboardWindow = new Slot<WindowId | null>(null);

/** Whether the keyboard is on this window itself (not in its page or controls, which show their own ring). */
export function useHasKeyboard(id: WindowId): boolean {
  return useSyncExternalStore(keyboardWindow.subscribe, () => keyboardWindow.current === id);
}
