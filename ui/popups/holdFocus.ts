import { MENU_KEYS, moveOf, movedIndex } from "./focusMoves";
import { returnFocus } from "./focusReturn";

/** Marks a popup's container, so that an outer popup leaves the entries of an inner one alone. */
const POPUP_ATTRIBUTE = "data-popup-focus";

const FOCUSABLE = [
  "a[href]",
  "button",
  "input",
  "select",
  "textarea",
  "iframe",
  "[tabindex]",
  "[contenteditable='true']",
].join(",");

export interface FocusHoldOptions {
  /** Called on Escape inside the popup; the popup closes itself. */
  onEscape: () => void;
  /** What takes the focus when the popup opens; the first control in it when absent. */
  initial?: HTMLElement | null;
  /** Selector of the entries the arrow keys move between (a menu's items); none when absent. */
  items?: string;
}

/** The controls Tab reaches inside `container`, in document order. */
export function tabbablesIn(container: Element): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => element.tabIndex >= 0 && !element.matches(":disabled") && !element.closest("[inert]"),
  );
}

// The popups live beside the 3D overlays in a page that never scrolls: a focus that scrolled an
// ancestor into view would shift the whole interface.
const focus = (element: HTMLElement) => element.focus({ preventScroll: true });

/**
 * Holds the keyboard focus inside an open popup: takes it on opening, keeps Tab and Shift+Tab
 * among the popup's controls, moves between its entries with the arrow keys, and closes it on
 * Escape. The returned release gives the focus back (see returnFocus) when the focus is still inside
 * the popup, has been lost with it or sits on the opener that closed it (a press elsewhere keeps its own).
 * Keys a popup handles go no further, so a popup inside another answers them alone.
 */
export function holdFocus(container: HTMLElement, { onEscape, initial, items }: FocusHoldOptions): () => void {
  const opener = document.activeElement;
  container.setAttribute(POPUP_ATTRIBUTE, "");
  // With no control inside, the popup itself holds the focus.
  if (!container.hasAttribute("tabindex")) container.tabIndex = -1;

  const ownEntries = (): HTMLElement[] =>
    items === undefined
      ? []
      : [...container.querySelectorAll<HTMLElement>(items)].filter((entry) => entry.closest(`[${POPUP_ATTRIBUTE}]`) === container);

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.defaultPrevented) return;
    if (event.key === "Escape") {
      onEscape();
    } else if (event.key === "Tab") {
      const controls = tabbablesIn(container);
      const next = controls[movedIndex(controls.indexOf(document.activeElement as HTMLElement), controls.length, event.shiftKey ? "previous" : "next")];
      focus(next ?? container);
    } else {
      const move = moveOf(MENU_KEYS, event.key);
      const entries = ownEntries();
      const index = entries.indexOf(event.target as HTMLElement);
      if (move === undefined || index < 0) return;
      focus(entries[movedIndex(index, entries.length, move)]);
    }
    event.preventDefault();
    event.stopPropagation();
  };

  container.addEventListener("keydown", onKeyDown);
  focus(initial ?? tabbablesIn(container)[0] ?? container);

  return () => {
    container.removeEventListener("keydown", onKeyDown);
    const now = document.activeElement;
    const lost = now === null || now === document.body || container.contains(now) || now === opener;
    // A popup's release runs inside React's commit, which ends by putting the focus back where it found it
    // (the button that closed the popup, say): the focus moves once the commit is over.
    if (lost) queueMicrotask(() => returnFocus(opener));
  };
}
