/**
 * Events the host sends to the page on its own (progress of long commands), beside the answers to calls.
 * The host dispatches them on the document as `tessary-host-event`, with the JSON text
 * {"name": …, "detail": …} as the event's detail; only the interface page's top frame receives them.
 */

export const HOST_EVENT_TYPE = "tessary-host-event";

export interface HostEvent {
  name: string;
  detail: unknown;
}

/** The event an event's detail carries, or null for anything that is not one. */
export function readHostEvent(detail: unknown): HostEvent | null {
  if (typeof detail !== "string") return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(detail);
  } catch {
    return null;
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return null;
  const { name, detail: inner } = parsed as Record<string, unknown>;
  return typeof name === "string" ? { name, detail: inner ?? null } : null;
}

/** Calls handler with the detail of every host event named `name`; returns the unsubscribe. */
export function onHostEvent(name: string, handler: (detail: unknown) => void, target: EventTarget = document): () => void {
  const listener = (event: Event) => {
    const received = readHostEvent((event as CustomEvent).detail);
    if (received?.name === name) handler(received.detail);
  };
  target.addEventListener(HOST_EVENT_TYPE, listener);
  return () => target.removeEventListener(HOST_EVENT_TYPE, listener);
}
