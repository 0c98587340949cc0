import { portalRenamed, saveCurrentWindow, type AppThunk, type RootState, type SettingsParams, type WindowId, type WindowRecord } from "../../store";

type SharedTitles = Pick<SettingsParams, "firstPortalTitleBar" | "secondPortalTitleBar">;

// Earlier versions gave every portal one of two stored titles by its place in the list: the one at
// key 3 a title of its own, every other portal a shared one. A portal not renamed since still
// starts with that title, so stored layouts keep their names.
const sharedTitleField = (windowKey: number) => (windowKey === 3 ? "firstPortalTitleBar" : "secondPortalTitleBar");

/** The title a portal shows in its title bar. */
export const portalTitle = (portal: Pick<WindowRecord, "key" | "title" | "renamed">, shared: SharedTitles) =>
  portal.renamed ? portal.title : shared[sharedTitleField(portal.key)];

/** The title of the portal with this id, in whichever workspace it stands; empty when there is none. */
export function selectPortalTitle(state: RootState, id: WindowId): string {
  for (const workspace of state.windows3d.workspaces) {
    const portal = workspace.windows.find((w) => w.id === id);
    if (portal) return portalTitle(portal, state.settings.params);
  }
  return "";
}

/** Names this portal alone, and remembers the name with its window. */
export function renamePortal(id: WindowId, title: string): AppThunk {
  return (dispatch) => {
    dispatch(portalRenamed({ id, title }));
    dispatch(saveCurrentWindow(id));
  };
}
