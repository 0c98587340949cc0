import { initialWorkspaces, type Workspace } from "../../../ui/store";
import { benchWindows } from "./benchWindows";

/** Which workspace each workspace's portals lead to: Home to three, and a tree below them. */
const CHILDREN: Record<number, number[]> = { 0: [1, 2, 3], 1: [4, 5], 2: [6], 6: [7] };

/**
 * `count` workspaces of `windows` windows each for the overview, linked into a tree by portals: each
 * workspace's first windows are the portals to its children (Home keeps its own portal to workspace 1).
 */
export function benchWorkspaces(count: number, windows: number): Workspace[] {
  return Array.from({ length: count }, (_, index) => {
    const children = (CHILDREN[index] ?? []).filter((child) => child < count);
    const own = index === 0 ? children.filter((child) => child !== 1) : children;
    const list = benchWindows(windows, own.length).map((w) => ({ ...w, id: `ws${index}-${w.id}`, workspaceId: index }));
    let next = 0;
    for (const w of list) {
      if (w.leadsTo === initialWorkspaces[1].workspaceKey) {
        // Home's own portal stays; elsewhere its copy is a plain window.
        if (index !== 0) Object.assign(w, { type: "content", name: "app_2", leadsTo: undefined });
        continue;
      }
      if (w.type !== "portal") continue;
      const child = own[next++];
      w.workspaceKey = 1000 + child;
      w.leadsTo = 1000 + child;
    }
    return { key: index, workspaceKey: index === 0 ? 0 : index === 1 ? initialWorkspaces[1].workspaceKey : 1000 + index, name: "ws", windows: list, activeWindowId: null };
  });
}
