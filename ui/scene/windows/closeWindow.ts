import type { AppThunk, WindowRecord } from "../../store";
import { asLayoutStep, removeAppWindow, toggleAppActive } from "../../store";

// The Dev Settings windows of the initial workspaces carry workspaceKey 3 and belong to catalog
// entry 10: closing one hides it (and unchecks the entry) so that Dev Mode can show it again.
const DEV_SETTINGS_WORKSPACE_KEY = 3;
const DEV_SETTINGS_APP_ID = 10;

/** A step of the layout, so that the window can come back. */
export function closeWindow(record: WindowRecord): AppThunk {
  return asLayoutStep((dispatch) => {
    if (record.workspaceKey === DEV_SETTINGS_WORKSPACE_KEY) {
      dispatch(toggleAppActive({ appId: DEV_SETTINGS_APP_ID, newActiveStatus: !record.show }));
    } else {
      dispatch(removeAppWindow(record));
    }
  });
}
