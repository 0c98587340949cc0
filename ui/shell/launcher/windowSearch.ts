import type { WindowId, WindowRecord } from "../../store/types";
import type { WorkspaceNode } from "../../overview/workspaceTree";

/** An open window the launcher's search found, with where it is. */
export interface FoundWindow {
  id: WindowId;
  title: string;
  workspace: number;
  /** Its workspace's path, as the user reads it ("Home › Projects › Q3"). */
  path: string;
}

/** An image kept in its own data address would match almost any text. */
const searchedAddress = (w: WindowRecord) => (w.src === undefined || w.src.startsWith("data:") ? "" : w.src.toLowerCase());

/**
 * The shown windows of every reachable workspace whose title or address contains the search text,
 * any case, in walking order; none for an empty search, which lists the catalog alone.
 */
export function foundWindows(nodes: readonly WorkspaceNode[], search: string, titleOf: (window: WindowRecord) => string): FoundWindow[] {
  const wanted = search.trim().toLowerCase();
  if (wanted === "") return [];
  return nodes.flatMap((node) =>
    node.windows
      .filter((w) => titleOf(w).toLowerCase().includes(wanted) || searchedAddress(w).includes(wanted))
      .map((w) => ({ id: w.id, title: titleOf(w), workspace: node.index, path: node.pathText })),
  );
}
