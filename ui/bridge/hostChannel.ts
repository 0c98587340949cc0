/**
 * The one entry point into the native host: `window.__TESSARY_IPC__.postMessage(message)`, installed
 * by the host in the interface page (and by the browser tests' stand-in).
 */

/** A call message: the command name, the two callback ids, and the arguments beside them. */
export interface CallMessage {
  cmd: string;
  callback: number;
  error: number;
  [argument: string]: unknown;
}

interface HostChannel {
  postMessage(message: CallMessage): void;
}

declare global {
  var __TESSARY_IPC__: HostChannel | undefined;
}

export const NO_HOST = "the host bridge is not available";

/** Posts one call message; false when the page runs without a host. */
export function postToHost(message: CallMessage): boolean {
  const channel = globalThis.__TESSARY_IPC__;
  if (!channel) return false;
  channel.postMessage(message);
  return true;
}
