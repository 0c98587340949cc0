// What the overview's keys move between: each workspace, then its windows, in walking order.
import type { WindowId } from "../store/types";
import type { WorkspaceNode } from "./workspaceTree";

export type OverviewItem =
  | { kind: "workspace"; workspace: number }
  | { kind: "window"; workspace: number; id: WindowId; /** The workspace a portal leads to, when the overview shows it. */ leadsTo: number | null };

export function overviewItems(nodes: readonly WorkspaceNode[]): OverviewItem[] {
  const shown = new Set(nodes.map((n) => n.index));
  return nodes.flatMap<OverviewItem>((node) => [
    { kind: "workspace", workspace: node.index },
    ...node.windows.map<OverviewItem>((w) => {
      const child = node.children.find((index) => nodes.find((n) => n.index === index)?.portal?.id === w.id);
      return { kind: "window", workspace: node.index, id: w.id, leadsTo: child !== undefined && shown.has(child) ? child : null };
    }),
  ]);
}

export interface KeyPress {
  key: string;
  shiftKey: boolean;
}

/**
 * The item a key moves to from item `at`, or null when the key moves nowhere. Up and Down step
 * through the list and stop at its ends, Tab and Shift+Tab go round it; Right goes from a workspace
 * to its first window and from a portal to the workspace it leads to, Left from a window to its
 * workspace and from a workspace to the one whose portal leads to it; Home and End to the ends.
 */
export function movedTo(items: readonly OverviewItem[], nodes: readonly WorkspaceNode[], at: number, press: KeyPress): number | null {
  const item = items[at];
  if (!item) return null;
  const workspaceItem = (index: number) => items.findIndex((i) => i.kind === "workspace" && i.workspace === index);
  const found = (index: number) => (index < 0 ? null : index);
  switch (press.key) {
    case "ArrowDown":
      return at + 1 < items.length ? at + 1 : null;
    case "ArrowUp":
      return at > 0 ? at - 1 : null;
    case "Tab":
      return (at + (press.shiftKey ? -1 : 1) + items.length) % items.length;
    case "Home":
      return 0;
    case "End":
      return items.length - 1;
    case "ArrowRight":
      if (item.kind === "workspace") return items[at + 1]?.kind === "window" ? at + 1 : null;
      return item.leadsTo === null ? null : found(workspaceItem(item.leadsTo));
    case "ArrowLeft": {
      if (item.kind === "window") return found(workspaceItem(item.workspace));
      const path = nodes.find((n) => n.index === item.workspace)?.path ?? [];
      return path.length > 1 ? found(workspaceItem(path[path.length - 2])) : null;
    }
    default:
      return null;
  }
}
