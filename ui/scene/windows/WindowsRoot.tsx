import { useEffect, useMemo, useRef } from "react";
import { NONE_KEY, selectActiveWorkspace } from "../../store";
import { useAppDispatch, useAppSelector } from "../../store/hooks";
import { useFrameStep } from "../frame/FrameDriver";
import { PlanesFrame, PlanesFrameContext } from "./planesFrame";
import { dropSavedWindows } from "./rememberedWindowThunks";
import { WindowPlane } from "./WindowPlane";

/**
 * The scene group of the active workspace: one plane per window, in list order. Window peeking and
 * the default window location, which work across all planes, belong here too.
 */
export function WindowsRoot() {
  const activeWS = useAppSelector((state) => state.windows3d.activeWS);
  const workspace = useAppSelector(selectActiveWorkspace);
  const dispatch = useAppDispatch();
  const planesFrame = useMemo(() => new PlanesFrame(), []);
  useForgetClosedWindows();
  useLogRememberedWindows();
  useFrameStep("root", 0, () => {
    planesFrame.end(dispatch);
    return false;
  });
  return (
    <PlanesFrameContext.Provider value={planesFrame}>
      <group name={`windowsRoot${activeWS}`}>
        {workspace.windows.map((record) => (
          // Renumbered keys and a new workspace make new planes, which redo their creation work.
          <WindowPlane
            key={`win-${record.key}_ws-${activeWS}`}
            _window={record}
            isActive={record.key === workspace.activeWindowKey}
          />
        ))}
      </group>
    </PlanesFrameContext.Provider>
  );
}

/**
 * A closed window's remembered records go with it. This answers the removal once here rather than
 * in each plane: the removal renumbers the planes after the closed one, and new planes would not
 * see it.
 */
function useForgetClosedWindows(): void {
  const dispatch = useAppDispatch();
  const lastRemoved = useAppSelector((state) => state.windows3d.lastRemoveWorkspaceKey);
  const seen = useRef(lastRemoved);
  useEffect(() => {
    if (lastRemoved === seen.current) return;
    seen.current = lastRemoved;
    if (lastRemoved !== NONE_KEY) dispatch(dropSavedWindows(lastRemoved));
  }, [lastRemoved, dispatch]);
}

function useLogRememberedWindows(): void {
  const planeDatas = useAppSelector((state) => state.settings.params.planeDatas);
  useEffect(() => console.log(planeDatas), [planeDatas]);
}
