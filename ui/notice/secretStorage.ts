import { callHost, type SecretStorageProblem } from "../bridge/commands";
import { onHostEvent } from "../bridge/hostEvents";
import { noticeShown } from "./noticesSlice";

/**
 * Secrets the application cannot keep in the keyring, told once, in plain words, rather than found out at the
 * next start: with no keyring answering, the host keeps a secret it makes up for this run only; a secret of the
 * settings file the keyring cannot take whole stays in that file, untouched, and is used from there.
 */

/** The host event sent when a secret cannot be stored; its detail is a SecretStorageProblem. */
export const SECRET_STORAGE_EVENT = "secret_storage_unavailable";

export function secretStorageNotice({ reason, keptInFile }: SecretStorageProblem): string {
  // The host's reason says which secret stays where, as a clause.
  if (keptInFile) return `${reason[0].toUpperCase()}${reason.slice(1)}. Nothing was deleted, and the application keeps using it from there.`;
  return (
    `Secrets cannot be stored in your keyring: ${reason}. ` +
    "The document server's secret lasts until the application closes, and the next start makes a new one."
  );
}

function problemOf(detail: unknown): SecretStorageProblem | null {
  if (typeof detail !== "object" || detail === null) return null;
  const { reason, keptInFile } = detail as Record<string, unknown>;
  return typeof reason === "string" && reason !== "" ? { reason, keptInFile: keptInFile === true } : null;
}

/**
 * Shows the notice once, whether the host says so before the page listens (the page asks) or after (the event).
 * Returns the unsubscribe.
 */
export function watchSecretStorage(
  dispatch: (action: ReturnType<typeof noticeShown>) => unknown,
  ask: () => Promise<SecretStorageProblem | null> = () => callHost("shell:secret_storage_problem"),
  target: EventTarget = document,
): () => void {
  let told = false;
  const tell = (problem: SecretStorageProblem | null) => {
    if (told || problem === null) return;
    told = true;
    stop();
    dispatch(noticeShown({ text: secretStorageNotice(problem) }));
  };
  // Subscribed before asking: a problem found in between comes by one way or the other.
  const stop = onHostEvent(SECRET_STORAGE_EVENT, (detail) => tell(problemOf(detail)), target);
  ask().then(
    (answer) => tell(problemOf(answer)),
    (error: unknown) => console.error("shell:secret_storage_problem failed:", error),
  );
  return stop;
}
