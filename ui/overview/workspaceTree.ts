// The workspaces as the portals link them: a tree rooted at Home, each workspace named by the portal
// that leads to it, and the trips through portals that lead from one workspace to another.
import type { WindowId, WindowRecord, Workspace } from "../store/types";

export const HOME_NAME = "Home";
/** Between the names of a workspace's path, as the user reads it ("Home › Projects › Q3"). */
const PATH_SEPARATOR = " › ";

export interface WorkspaceNode {
  /** The workspace's index in the store's list. */
  index: number;
  /** The title of the portal that leads here; Home for the first workspace. */
  name: string;
  /** Indexes from Home down to this workspace, itself included. */
  path: number[];
  /** The names along `path`. */
  names: string[];
  /** The names joined for reading. */
  pathText: string;
  /** The portal, in the parent workspace, that leads here; null for Home. */
  portal: WindowRecord | null;
  /** Indexes of the workspaces this one's portals lead to, in the order of its windows. */
  children: number[];
  /** The windows the user can see there. */
  windows: WindowRecord[];
}

/**
 * Every workspace a walk from Home can reach, in walking order (a workspace right before the ones its
 * portals lead to). A workspace whose portal was closed cannot be reached and is left out; a
 * workspace reached twice is listed where it is first reached.
 */
export function workspaceTree(workspaces: readonly Workspace[], titleOf: (portal: WindowRecord) => string): WorkspaceNode[] {
  const nodes: WorkspaceNode[] = [];
  const seen = new Set<number>();
  const visit = (index: number, parent: WorkspaceNode | null, portal: WindowRecord | null) => {
    if (seen.has(index)) return;
    seen.add(index);
    const name = portal ? titleOf(portal) : HOME_NAME;
    const windows = workspaces[index].windows.filter((w) => w.show);
    const names = parent ? [...parent.names, name] : [name];
    const node: WorkspaceNode = {
      index,
      name,
      path: parent ? [...parent.path, index] : [index],
      names,
      pathText: names.join(PATH_SEPARATOR),
      portal,
      children: [],
      windows,
    };
    nodes.push(node);
    for (const w of windows) {
      if (w.type !== "portal") continue;
      const target = workspaces.findIndex((ws) => ws.workspaceKey === w.leadsTo);
      if (target < 0 || seen.has(target)) continue;
      node.children.push(target);
      visit(target, node, w);
    }
  };
  if (workspaces.length > 0) visit(0, null, null);
  return nodes;
}

/** The trips of a walk: so many times back out, then in through these portals, in order. */
export interface Walk {
  out: number;
  in: WindowRecord[];
}

/**
 * The walk from where the user stands to workspace `to`: back out along the portals entered (`entered`,
 * the workspaces passed, outermost first, then the one on display) as far as the way to `to` goes,
 * then in along it. Null when `to` cannot be reached.
 */
export function walkTo(nodes: readonly WorkspaceNode[], entered: readonly number[], to: number): Walk | null {
  const target = nodes.find((n) => n.index === to);
  if (!target || entered[0] !== target.path[0]) return null;
  let shared = 0;
  while (shared < entered.length && shared < target.path.length && entered[shared] === target.path[shared]) shared++;
  const portals = target.path.slice(shared).map((index) => nodes.find((n) => n.index === index)!.portal!);
  return { out: entered.length - shared, in: portals };
}

/** The node holding the window with this id. */
export function nodeOfWindow(nodes: readonly WorkspaceNode[], id: WindowId): WorkspaceNode | undefined {
  return nodes.find((n) => n.windows.some((w) => w.id === id));
}
