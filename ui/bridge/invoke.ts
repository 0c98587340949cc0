import { NO_HOST, postToHost } from "./hostChannel";

type Callback = (value: unknown) => void;

/**
 * Defines the one-shot global callback "_<id>": not writable, removable. When called it deletes itself
 * and its twin, then settles.
 */
function defineCallback(id: number, twin: () => number, settle: Callback): void {
  Object.defineProperty(globalThis, `_${id}`, {
    value: (value: unknown) => {
      Reflect.deleteProperty(globalThis, `_${id}`);
      settle(value);
      Reflect.deleteProperty(globalThis, `_${twin()}`);
    },
    writable: false,
    configurable: true,
  });
}

function randomId(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

/**
 * Calls a host command by name; resolves with its value or rejects with its error value. The host
 * answers by calling the page's "_<id>" callbacks.
 */
export function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const callback = randomId();
    const error = randomId();
    defineCallback(callback, () => error, (value) => resolve(value as T));
    defineCallback(error, () => callback, reject);
    if (!postToHost({ ...args, cmd: command, callback, error })) {
      (globalThis as unknown as Record<string, Callback>)[`_${error}`](NO_HOST);
    }
  });
}
