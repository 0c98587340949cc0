import { useCallback, useEffect, useRef, useState, type Dispatch, type SetStateAction } from "react";
import type { WindowRecord } from "../../store";
import {
  appendMissingSavedWindows,
  applySavedWindows,
  dropRemembered,
  findRemembered,
  identityText,
  NONE_KEY,
  saveCurrentWindow,
  selectActiveWorkspace,
  setWindowsUnlessFullScreen,
} from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { evenPixels } from "../evenPixels";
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
 * The window's content size in CSS pixels and its setter: the viewport's at creation (content is
 * laid out like a page), a remembered size once the saved windows are applied, and written back
 * into the record (and the remembered entry) after a resize. `onWriteBack` hears each size
 * written back.
 */
export function usePlaneSize(
  record: WindowRecord,
  onWriteBack?: (size: PixelSize) => void,
): [PixelSize, Dispatch<SetStateAction<PixelSize>>] {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const unitScale = useAppSelector((state) => state.windows3d.unitScale);
  const lastOpenAppKey = useAppSelector((state) => state.windows3d.lastOpenAppKey);
  const windowResize = useAppSelector((state) => state.windows3d.windowResize);
  const latest = useRef(record);
  latest.current = record;
  // The remembered windows as they were when the plane was created; lookups use this copy, which
  // follows the store only when a closed window's entries are dropped.
  const remembered = useRef(store.getState().settings.params.planeDatas);
  const lastRemoved = useAppSelector((state) => state.windows3d.lastRemoveWorkspaceKey);
  const seenRemoved = useRef(lastRemoved);
  if (lastRemoved !== seenRemoved.current) {
    seenRemoved.current = lastRemoved;
    if (lastRemoved !== NONE_KEY) remembered.current = dropRemembered(remembered.current, lastRemoved);
  }
  const rememberedAtCreation = remembered.current;
  const [size, setExactSize] = useState<PixelSize>(() => {
    const state = store.getState();
    const remembered = findRemembered(rememberedAtCreation, record);
    return evenPixels(
      keepsSizeAtCreation(selectActiveWorkspace(state).windows, record, remembered)
        ? pixelSizeOfArgs(record.args, state.windows3d.unitScale)
        : viewportSize(),
    );
  });
  // Every size the plane takes is whole and even: see evenPixels.
  const setSize = useCallback<Dispatch<SetStateAction<PixelSize>>>(
    (next) =>
      setExactSize((previous) => {
        const even = evenPixels(typeof next === "function" ? next(previous) : next);
        return even.width === previous.width && even.height === previous.height ? previous : even;
      }),
    [],
  );

  useEffect(() => {
    const append = setTimeout(() => dispatch(appendMissingSavedWindows()), 0);
    const apply = setTimeout(() => {
      dispatch(applySavedWindows());
      const entry = findRemembered(remembered.current, latest.current);
      if (restoresRememberedSize(entry)) setSize(pixelSizeOfArgs(entry.args, unitScale));
    }, APPLY_DELAY_MS);
    return () => {
      clearTimeout(append);
      clearTimeout(apply);
    };
    // Once per plane: a new plane is made whenever the workspace changes.
  }, []);

  // An undo or redo that changed the window's size hands it over in the record.
  const sizesRestored = useAppSelector((state) => state.layoutHistory.sizesRestored);
  const seenRestore = useRef(sizesRestored);
  useEffect(() => {
    if (sizesRestored === seenRestore.current) return;
    seenRestore.current = sizesRestored;
    if (sizesRestored.windows.includes(identityText(latest.current)!)) setSize(pixelSizeOfArgs(latest.current.args, unitScale));
  }, [sizesRestored]);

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
      onWriteBack?.(size);
      const next = withArgs(workspace.windows, current.workspaceKey, argsOfPixelSize(size, unitScale));
      if (next !== workspace.windows) dispatch(setWindowsUnlessFullScreen(next));
    }
    // A plane made before its window was first remembered has no entry in its copy; the store's
    // list has it by now, and without it a resize in the first run would never be saved.
    const entry = findRemembered(remembered.current, current) ?? findRemembered(state.settings.params.planeDatas, current);
    const lastOpen = { ...flags, lastOpenAppKey: state.windows3d.lastOpenAppKey };
    if (atCreation || !savesAfterSizeChange(current, entry, lastOpen)) return;
    // Not cancelled when the plane goes: switching workspace re-creates planes, and the new size must
    // still reach the remembered entry.
    setTimeout(() => dispatch(saveCurrentWindow(current)), SAVE_DELAY_MS);
  }, [size.width, size.height, windowResize]);

  return [size, setSize];
}
