import { callHost } from "../../bridge/commands";
import { noticeShown } from "../../notice/noticesSlice";

/**
 * An update whose new version did not open was rolled back before this start: the user is told once, in plain
 * words, why the version they had before is back.
 */

export function rollbackNotice(note: string): string {
  return `${note}. The version you had before is running again.`;
}

export async function tellRollback(
  dispatch: (action: ReturnType<typeof noticeShown>) => unknown,
  ask: () => Promise<string | null> = () => callHost("shell:update_rollback"),
): Promise<void> {
  try {
    const note = await ask();
    if (typeof note === "string" && note !== "") dispatch(noticeShown({ text: rollbackNotice(note) }));
  } catch (error: unknown) {
    console.error("shell:update_rollback failed:", error);
  }
}
