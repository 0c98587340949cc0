// A stand-in for the native host's script bridge. The page posts call messages to
// `window.__TESSARY_IPC__`; the stand-in hands each one to the test (through a binding, so the
// record survives reloads) and answers through the page's "_<id>" callbacks the way the host does.

export interface CallMessage {
  cmd: string;
  callback: number;
  error: number;
  [argument: string]: unknown;
}

/** How the stand-in answers one call: a value, an error value, or not at all (a busy host). */
export type HostAnswer = { value: unknown } | { error: unknown } | "no-answer";

/** A function may answer later, through a promise: the page's call stays pending until then. */
export type HostAnswers = Record<string, HostAnswer | ((message: CallMessage) => HostAnswer | Promise<HostAnswer>)>;

export const BINDING_NAME = "__tessaryHostCall";
/** The stand-in's way of hearing Escape in any frame, as the host hears every key before the page. */
export const ESCAPE_BINDING_NAME = "__tessaryHostEscape";

/**
 * In every frame, embedded pages of other origins included: each Escape is reported to the
 * stand-in, which tells the interface page, as the host does from its own key handling. Capturing
 * on the window first, so that no page script can keep it from the host.
 */
export function escapeNoticeInitScript(): string {
  return `(() => {
    const notice = window[${JSON.stringify(ESCAPE_BINDING_NAME)}];
    window.addEventListener("keydown", (event) => {
      if (event.key === "Escape") notice();
    }, true);
  })();`;
}


/** The init script; runs in the page before its own scripts. */
export function bridgeInitScript(): string {
  return `(() => {
    const call = window[${JSON.stringify(BINDING_NAME)}];
    window.__TESSARY_IPC__ = {
      postMessage(message) {
        call(message).then((answer) => {
          if (!answer) return;
          const id = "error" in answer ? message.error : message.callback;
          const value = "error" in answer ? answer.error : answer.value;
          const fn = window["_" + id];
          if (typeof fn === "function") fn(value);
        });
      },
    };
    // As in the host: the page's Notification object shows a notification through the shell's service.
    class Notification extends EventTarget {
      static get permission() { return "granted"; }
      static requestPermission() { return Promise.resolve("granted"); }
      constructor(title, options = {}) {
        super();
        const [callback, error] = crypto.getRandomValues(new Uint32Array(2));
        window.__TESSARY_IPC__.postMessage({ cmd: "shell:notification_notify", callback, error, title: String(title), body: String(options.body ?? "") });
      }
      close() {}
    }
    Object.defineProperty(window, "Notification", { value: Notification, writable: true, configurable: true });
  })();`;
}

/** Decides the answer to one message; commands without an entry are left unanswered. */
export function answerFor(answers: HostAnswers, message: CallMessage): HostAnswer | Promise<HostAnswer> {
  const entry = answers[message.cmd];
  if (entry === undefined) return "no-answer";
  return typeof entry === "function" ? entry(message) : entry;
}

/** The script that delivers one host event to the page the way the host does (see ui/bridge/hostEvents.ts). */
export function hostEventScript(name: string, detail: unknown): string {
  const text = JSON.stringify({ name, detail });
  return `document.dispatchEvent(new CustomEvent("tessary-host-event", { detail: ${JSON.stringify(text)} }));`;
}
