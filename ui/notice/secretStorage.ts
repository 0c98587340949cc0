import { callHost } from "../bridge/commands";
import { onHostEvent } from "../bridge/hostEvents";
import { noticeShown } from "./noticesSlice";

/**
 * Secrets the application cannot keep: with no keyring answering, the host keeps a secret it makes up for this
 * run only, and the user is told once, in plain words, rather than finding out at the next start.
 */

/** The host event sent when the keyring turns out not to be usable; its detail is {reason}. */
export const SECRET_STORAGE_EVENT = "secret_storage_unavailable";

export function secretStorageNotice(reason: string): string {
  return (
    `Secrets cannot be stored in your keyring: ${reason}. ` +
    "The document server's secret lasts until the application closes, and the next start makes a new one."
  );
}

function reasonOf(detail: unknown): string | null {
  if (typeof detail !== "object" || detail === null) return null;
  const { reason } = detail as Record<string, unknown>;
  return typeof reason === "string" && reason !== "" ? reason : null;
}

/**
 * Shows the notice once, whether the host says so before the page listens (the page asks) or after (the event).
 * Returns the unsubscribe.
 */
export function watchSecretStorage(
  dispatch: (action: ReturnType<typeof noticeShown>) => unknown,
  ask: () => Promise<string | null> = () => callHost("shell:secret_storage_problem"),
  target: EventTarget = document,
): () => void {
  let told = false;
  const tell = (reason: string | null) => {
    if (told || reason === null) return;
    told = true;
    stop();
    dispatch(noticeShown({ text: secretStorageNotice(reason) }));
  };
  // Subscribed before asking: a reason found in between comes by one way or the other.
  const stop = onHostEvent(SECRET_STORAGE_EVENT, (detail) => tell(reasonOf(detail)), target);
  ask().then(
    (reason) => tell(typeof reason === "string" && reason !== "" ? reason : null),
    (error: unknown) => console.error("shell:secret_storage_problem failed:", error),
  );
  return stop;
}
