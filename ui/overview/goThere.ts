import type { AppStore, WindowId } from "../store";
import { shownTitle, windowActivated } from "../store";
import type { SceneHandles } from "../scene/sceneHandles";
import { portalTitle } from "../scene/windows/portalTitle";
import { focusWanted, spoken } from "../shell/workspace/spoken";
import { walkTo, workspaceTree, type WorkspaceNode } from "./workspaceTree";

/** Every workspace a walk from Home reaches, named as their portals' title bars name them. */
export function workspaceNodes(state: ReturnType<AppStore["getState"]>): WorkspaceNode[] {
  return workspaceTree(state.windows3d.workspaces, (portal) => portalTitle(portal, state.settings.params));
}

/** A place the overview and the search go to: a workspace, or one of its windows. */
export interface Destination {
  workspace: number;
  window?: WindowId;
}

const windowCount = (n: number) => (n === 1 ? "1 window" : `${n} windows`);

/**
 * Goes to a workspace by the portals between, as walking through them would, and makes the window
 * the active one with the keyboard on it; says where it went. Returns whether it got there.
 */
export function goThere(store: AppStore, scene: SceneHandles, to: Destination): boolean {
  const state = store.getState();
  const nodes = workspaceNodes(state);
  const node = nodes.find((n) => n.index === to.workspace);
  const controls = scene.camera?.controls;
  const { trail, activeWS } = state.windows3d;
  const walk = walkTo(nodes, [...trail.map((step) => step.workspace), activeWS], to.workspace);
  if (!node || !controls || !walk) return false;
  controls.walk(walk.out, walk.in);
  if (store.getState().windows3d.activeWS !== to.workspace) return false;
  const window = to.window === undefined ? undefined : node.windows.find((w) => w.id === to.window);
  if (window) {
    store.dispatch(windowActivated(window.id));
    focusWanted.set(window.id);
  }
  const title = window && (window.type === "portal" ? portalTitle(window, state.settings.params) : shownTitle(window));
  spoken.set({ text: title ? `Went to ${title} in ${node.pathText}` : `Went to ${node.pathText}, ${windowCount(node.windows.length)}` });
  return true;
}
