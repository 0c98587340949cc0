// Counts the listeners the page keeps on itself (the window, the document, its root element and
// body): those that every input event of the page passes through. Installed before the scene
// mounts; listeners taken off again no longer count.

declare global {
  interface Window {
    /** Page-level listeners registered and not removed since the page started. */
    __BENCH_PAGE_LISTENERS__?: () => number;
  }
}

interface Registration {
  target: EventTarget;
  type: string;
  listener: EventListenerOrEventListenerObject;
  capture: boolean;
}

const captureOf = (options?: boolean | EventListenerOptions) => (typeof options === "boolean" ? options : options?.capture === true);

export function countPageListeners(): void {
  const live: Registration[] = [];
  const pageTargets = (): EventTarget[] => [window, document, document.documentElement, document.body];
  const find = (r: Omit<Registration, "listener"> & { listener: EventListenerOrEventListenerObject | null }) =>
    live.findIndex((l) => l.target === r.target && l.type === r.type && l.listener === r.listener && l.capture === r.capture);
  const add = EventTarget.prototype.addEventListener;
  const remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, options) {
    if (listener && pageTargets().includes(this)) {
      const r = { target: this, type, listener, capture: captureOf(options) };
      if (find(r) < 0) live.push(r);
    }
    return add.call(this, type, listener, options);
  };
  EventTarget.prototype.removeEventListener = function (type, listener, options) {
    const i = find({ target: this, type, listener, capture: captureOf(options) });
    if (i >= 0) live.splice(i, 1);
    return remove.call(this, type, listener, options);
  };
  window.__BENCH_PAGE_LISTENERS__ = () => live.length;
}
