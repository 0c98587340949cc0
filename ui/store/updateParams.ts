import type { AppThunk } from "./rootReducer";
import type { SettingsParams } from "./settingsParams";
import { setParams } from "./settingsSlice";

/** Stores the current record with `partial`'s fields replaced whole: every write stores the whole record. */
export function updateParams(partial: Partial<SettingsParams>): AppThunk {
  return (dispatch, getState) => dispatch(setParams({ ...getState().settings.params, ...partial }));
}
