/** Where the focus goes when a popup closes, given what had it when the popup opened. */
export type FocusReturn = (opener: Element | null) => void;

/** Back to the opener, while it is still on the page. */
export const focusOpener: FocusReturn = (opener) => {
  if (opener instanceof HTMLElement && opener.isConnected) opener.focus({ preventScroll: true });
};

let rule: FocusReturn = focusOpener;

/**
 * The page puts its own rule in place of the plain one (the workspace never leaves the keyboard on a
 * toolbar button); the returned function takes it away again.
 */
export function installFocusReturn(own: FocusReturn): () => void {
  rule = own;
  return () => {
    if (rule === own) rule = focusOpener;
  };
}

/** Gives the focus back after a popup has closed, by the rule in place. */
export function returnFocus(opener: Element | null): void {
  rule(opener);
}
