// Engine workaround, kept apart for its own sake. WebKitGTK (2.50, as Debian ships it, drawing without a
// GPU) can leave the page's last update off the screen while the machine is busy: the shortcut sheet a
// key press opened, a finished fade-in or a focus ring stays unseen, and the old picture stays up until
// the next frame of the scene is drawn, which with frames on demand is the next pointer move. So a moment
// after the page last changed, and once more a little later, the scene draws a frame of its own; those
// frames change nothing, so they do not count as a change, and an idle page draws nothing. Remove once the
// real-window tests (host/e2e/visual.test.mjs) pass on a busy machine without it.

/** When the scene draws again after the page's last change, in milliseconds after that change. */
export const SETTLE_FRAMES_MS = [150, 1000] as const;

/** Page events that change what is drawn without changing the document. */
const QUIET_CHANGES = ["transitionend", "animationend", "focusin", "focusout", "load"] as const;

interface Timers {
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface SettleFrames {
  /** A frame of the scene was drawn. */
  frameDrawn(): void;
  stop(): void;
}

/**
 * Watches `root` (the document) for changes and, after the last one, asks `request` for a frame at each
 * of SETTLE_FRAMES_MS. Changes the settling frame itself makes (overlay positions written again) arrive
 * while it is still marked as its own and are left out. A frame of the scene is not a change by itself:
 * frames that move something move the window overlays too, and the peek pass already asks for a frame
 * after the last one (a frame that counted would book the peek pass's frame, which would count again).
 */
export function settleFrames(root: Node, events: EventTarget, request: () => void, timers: Timers = globalThis): SettleFrames {
  let pending: unknown[] = [];
  let ownFrame = false;

  const cancel = () => {
    pending.forEach((handle) => timers.clearTimeout(handle));
    pending = [];
  };
  const changed = () => {
    if (ownFrame) return;
    cancel();
    pending = SETTLE_FRAMES_MS.map((ms) =>
      timers.setTimeout(() => {
        ownFrame = true;
        request();
      }, ms),
    );
  };

  const observer = new MutationObserver(changed);
  observer.observe(root, { subtree: true, childList: true, attributes: true, characterData: true });
  for (const type of QUIET_CHANGES) events.addEventListener(type, changed, { capture: true, passive: true });

  return {
    frameDrawn() {
      if (!ownFrame) return;
      // The frame's own writes are reported after it, before any timer: clear the mark only then.
      timers.setTimeout(() => {
        ownFrame = false;
      }, 0);
    },
    stop() {
      cancel();
      observer.disconnect();
      for (const type of QUIET_CHANGES) events.removeEventListener(type, changed, { capture: true });
    },
  };
}
