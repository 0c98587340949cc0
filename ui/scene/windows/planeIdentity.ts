import type { WindowRecord } from "../../store";

/**
 * The React key of each window's plane. A window's `key` is its list position, which a close of an
 * earlier window renumbers; keyed by position, the closed window's plane would be handed to the
 * next window, size, motion and all. A plane therefore follows what names the window itself: its
 * workspaceKey, the workspace it was made in, its type and name. No two windows are alike in all of
 * these (launched windows draw a random workspaceKey; the hidden windows of a new portal's workspace
 * share theirs but differ in name); should two ever be, their order keeps the keys unique.
 */
export function planeIdentities(windows: readonly WindowRecord[]): string[] {
  const seen = new Map<string, number>();
  return windows.map((record) => {
    const name = `${record.workspaceKey}/${record.workspaceId ?? "-"}/${record.type}/${record.name}`;
    const occurrence = seen.get(name) ?? 0;
    seen.set(name, occurrence + 1);
    return occurrence === 0 ? name : `${name}#${occurrence}`;
  });
}
