import { selectActiveWorkspace, setSelectApp, toggleAppActive, type AppThunk } from "../../store";

/** Shows the active workspace's Dev Settings window when it is hidden, and hides it when it is shown. */
export function toggleDevSettings(): AppThunk {
  return (dispatch, getState) => {
    const state = getState();
    const entry = state.main.apps.find((app) => app.key === "settings");
    const window = selectActiveWorkspace(state).windows.find((w) => w.name === "settings");
    if (!entry || !window) return;
    dispatch(toggleAppActive({ appId: entry.id, newActiveStatus: !window.show }));
    dispatch(setSelectApp(entry));
  };
}
