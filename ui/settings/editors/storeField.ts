import { setParams, setWindowsPositionStatus, type AppThunk, type SettingsParams } from "../../store";

/**
 * Stores one field changed by an editor: the current record with that field replaced whole. A new
 * default location sends every window there.
 */
export function storeField<K extends keyof SettingsParams>(field: K, value: SettingsParams[K]): AppThunk {
  return (dispatch, getState) => {
    dispatch(setParams({ ...getState().settings.params, [field]: value }));
    if (field === "defaultWinPosition") dispatch(setWindowsPositionStatus(false));
  };
}
