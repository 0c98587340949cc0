import { useEffect, useRef, useState } from "react";
import type { WindowRecord } from "../../store";
import { setWindowsUnlessFullScreen, selectActiveWorkspace } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { findRemembered } from "./rememberedWindows";
import { appendMissingSavedWindows, applySavedWindows, saveWindow } from "./rememberedWindowThunks";
import {
  argsOfPixelSize,
  keepsSizeAtCreation,
  pixelSizeOfArgs,
  restoresRememberedSize,
  savesAfterSizeChange,
  withArgs,
  writesBackSize,
  type PixelSize,
} from "./windowSize";

/** Remembered windows are applied once the workspace's new planes have all been drawn. */
const APPLY_DELAY_MS = 100;
const SAVE_DELAY_MS = 100;

const viewportSize = (): PixelSize => ({ width: window.innerWidth, height: window.innerHeight });

/**
 * The window's content size in CSS pixels: the viewport's at creation (content is laid out like a
 * page), a remembered size once the saved windows are applied, and written back into the record
 * (and the remembered entry) after a resize.
 */
export function usePlaneSize(record: WindowRecord): PixelSize {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const unitScale = useAppSelector((state) => state.windows3d.unitScale);
  const lastOpenAppKey = useAppSelector((state) => state.windows3d.lastOpenAppKey);
  const windowResize = useAppSelector((state) => state.windows3d.windowResize);
  const latest = useRef(record);
  latest.current = record;
  // The remembered windows as they were when the plane was created; lookups use this copy.
  const [rememberedAtCreation] = useState(() => store.getState().settings.params.planeDatas);
  const [size, setSize] = useState<PixelSize>(() => {
    const state = store.getState();
    const remembered = findRemembered(rememberedAtCreation, record);
    return keepsSizeAtCreation(selectActiveWorkspace(state).windows, record, remembered)
      ? pixelSizeOfArgs(record.args, state.windows3d.unitScale)
      : viewportSize();
  });

  useEffect(() => {
    const append = setTimeout(() => dispatch(appendMissingSavedWindows()), 0);
    const apply = setTimeout(() => {
      dispatch(applySavedWindows());
      const remembered = findRemembered(rememberedAtCreation, latest.current);
      if (restoresRememberedSize(remembered)) setSize(pixelSizeOfArgs(remembered.args, unitScale));
    }, APPLY_DELAY_MS);
    return () => {
      clearTimeout(append);
      clearTimeout(apply);
    };
    // Once per plane: a new plane is made whenever the window's key or the workspace changes.
  }, []);

  // A window just opened from the launcher is laid out like a page in a full browser window.
  useEffect(() => {
    if (lastOpenAppKey === latest.current.workspaceKey) setSize(viewportSize());
  }, [lastOpenAppKey]);

  const created = useRef(false);
  useEffect(() => {
    const atCreation = !created.current;
    created.current = true;
    const state = store.getState();
    const workspace = selectActiveWorkspace(state);
    const current = latest.current;
    const flags = {
      portalActivated: state.windows3d.portalActivated,
      windowResize,
      lastResizedWindowKey: workspace.lastResizedWindowKey,
    };
    if (writesBackSize(current, flags)) {
      const next = withArgs(workspace.windows, current.workspaceKey, argsOfPixelSize(size, unitScale));
      if (next !== workspace.windows) dispatch(setWindowsUnlessFullScreen(next));
    }
    const remembered = findRemembered(rememberedAtCreation, current);
    const lastOpen = { ...flags, lastOpenAppKey: state.windows3d.lastOpenAppKey };
    if (atCreation || !savesAfterSizeChange(current, remembered, lastOpen)) return;
    const save = setTimeout(() => dispatch(saveWindow(latest.current)), SAVE_DELAY_MS);
    return () => clearTimeout(save);
  }, [size.width, size.height, windowResize]);

  return size;
}
