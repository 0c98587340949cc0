// Engine workaround, kept apart for its own sake. WebKitGTK (2.50, as Debian ships it, drawing without a
// GPU) can leave the page's last update off the screen while the machine is busy: the shortcut sheet a
// key press opened, a finished fade-in, a focus ring or the page laid out anew for a resized window stays
// unseen, and the old picture stays up until the next frame of the scene is drawn, which with frames on
// demand is the next pointer move. So a moment after the page last changed, and once more a second later,
// the scene draws a frame of its own; those frames change nothing, so they do not count as a change, and an
// idle page draws nothing. The second is needed: leaving full screen with a dialog open left the picture
// stale after frames at 150 and 400 ms, not after one at a second. Remove once the real-window tests
// (host/e2e/visual.test.mjs, scales.test.mjs) pass on a busy machine without it.

/** When the scene draws again after the page's last change, in milliseconds after that change. */
export const SETTLE_FRAMES_MS = [150, 1000] as const;

/** Page events that change what is drawn without changing the document. */
const QUIET_CHANGES = ["transitionend", "animationend", "focusin", "focusout", "load", "resize"] as const;

interface Timers {
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface SettleFrames {
  /** A frame of the scene was drawn, in the same turn of script as its writes to the document. */
  frameDrawn(): void;
  stop(): void;
}

/**
 * Watches `root` (the document) for changes and, after the last one, asks `request` for a frame at each
 * of SETTLE_FRAMES_MS. What a frame of the scene writes (the window overlays placed again) is drawn
 * with that frame and is left out: `frameDrawn` drops the records it left, so motion alone books no
 * frames, and an idle page draws nothing. A frame of the scene drawn while the page settles (the one
 * the change itself asked for, drawn late on a busy machine) starts the wait again, since the engine
 * shows the change only with a frame drawn after it. Only that first frame after a change does: the
 * settling frames and the frames they bring (a peek check that lifts a window) would otherwise book each other
 * for ever.
 */
export function settleFrames(root: Node, events: EventTarget, request: () => void, timers: Timers = globalThis): SettleFrames {
  let pending: unknown[] = [];
  /** The page changed and no frame of the scene has been drawn since. */
  let unseen = false;
  /** A settling frame was asked for and is the next frame drawn. */
  let settling = false;

  const cancel = () => {
    pending.forEach((handle) => timers.clearTimeout(handle));
    pending = [];
  };
  const wait = () => {
    cancel();
    pending = SETTLE_FRAMES_MS.map((ms) =>
      timers.setTimeout(() => {
        settling = true;
        request();
      }, ms),
    );
  };
  const changed = () => {
    unseen = true;
    wait();
  };

  const observer = new MutationObserver(changed);
  observer.observe(root, { subtree: true, childList: true, attributes: true, characterData: true });
  for (const type of QUIET_CHANGES) events.addEventListener(type, changed, { capture: true, passive: true });

  return {
    frameDrawn() {
      // Records are reported once the frame's script has run; until then they are the frame's alone.
      observer.takeRecords();
      if (unseen && !settling) wait();
      unseen = false;
      settling = false;
    },
    stop() {
      cancel();
      observer.disconnect();
      for (const type of QUIET_CHANGES) events.removeEventListener(type, changed, { capture: true });
    },
  };
}
