import { useState } from "react";
import type { SettingsParams } from "../../store";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { storeField } from "./storeField";

/**
 * The editor's own copy of a field, taken when the editor is created (switching tabs refreshes it),
 * and the change that updates the copy and stores the field.
 */
export function useEditorCopy<K extends keyof SettingsParams>(field: K) {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const [copy, setCopy] = useState<SettingsParams[K]>(() => store.getState().settings.params[field]);
  const change = (value: SettingsParams[K]) => {
    setCopy(value);
    dispatch(storeField(field, value));
  };
  return [copy, change] as const;
}
