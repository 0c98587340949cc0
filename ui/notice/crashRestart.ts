import { callHost } from "../bridge/commands";
import { noticeShown } from "./noticesSlice";

/**
 * The page's process ended unexpectedly and the host loaded the interface again: the user is told once, in plain
 * words, why the page started over. The host remembers it for the first page that asks.
 */

export const CRASH_RESTART_NOTICE = "The interface stopped unexpectedly and was restarted.";

export async function tellCrashRestart(
  dispatch: (action: ReturnType<typeof noticeShown>) => unknown,
  ask: () => Promise<boolean> = () => callHost("shell:restarted_after_crash"),
): Promise<void> {
  try {
    if ((await ask()) === true) dispatch(noticeShown({ text: CRASH_RESTART_NOTICE }));
  } catch (error: unknown) {
    console.error("shell:restarted_after_crash failed:", error);
  }
}
