import { noticeShown } from "../notice/noticesSlice";
import { provisioningWatch } from "./provisioningWatch";
import type { ProvisioningState } from "./provisioningState";

export const SERVER_STOPPED_ANSWERING =
  "The document server stopped answering and is starting again. Documents open once it is ready; its status is in the toolbar.";

interface Watch {
  current(): ProvisioningState;
  subscribe(listener: () => void): () => void;
}

/**
 * A server that was ready and is found unhealthy goes back to starting: the user is told, since documents
 * that opened a moment ago now wait. Returns the unsubscribe.
 */
export function noticeWhenServerStops(
  dispatch: (action: ReturnType<typeof noticeShown>) => unknown,
  watch: Watch = provisioningWatch,
): () => void {
  let previous = watch.current().status;
  return watch.subscribe(() => {
    const now = watch.current().status;
    if (previous === "ready" && now === "starting") dispatch(noticeShown({ text: SERVER_STOPPED_ANSWERING, tone: "info" }));
    previous = now;
  });
}
