import { setWindowsPositionStatus, updateParams, type AppThunk, type SettingsParams } from "../../store";

/**
 * Stores one field changed by an editor: the current record with that field replaced whole. A new
 * default location sends every window there.
 */
export function storeField<K extends keyof SettingsParams>(field: K, value: SettingsParams[K]): AppThunk {
  return (dispatch) => {
    dispatch(updateParams({ [field]: value }));
    if (field === "defaultWinPosition") dispatch(setWindowsPositionStatus(false));
  };
}
