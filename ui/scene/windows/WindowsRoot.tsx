import { useEffect, useMemo, useRef } from "react";
import type { Group } from "three";
import { selectActiveWorkspace, setIsMoving, setWindowsPositionStatus, setWindowsWsKey, windowsShown, type WindowId } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep, useRequestFrame, useSceneInput } from "../frame/FrameDriver";
import { defaultLocations } from "./effects/defaultLocation";
import { keepKeyboardRingWidth } from "./keyboardRing";
import { PeekPass } from "./peekPass";
import { PlanesFrame, PlanesFrameContext } from "./planesFrame";
import { viewportSize } from "./usePlaneSize";
import { WindowPlane } from "./WindowPlane";

/**
 * The scene group of the active workspace: one plane per window, in list order. Window peeking and
 * the default window location, which work across all planes, belong here too.
 */
export function WindowsRoot() {
  const activeWS = useAppSelector((state) => state.windows3d.activeWS);
  const workspace = useAppSelector(selectActiveWorkspace);
  const dispatch = useAppDispatch();
  const store = useAppStore();
  const requestFrame = useRequestFrame();
  const root = useRef<Group>(null);
  const planesFrame = useMemo(() => new PlanesFrame(), []);
  const peek = useMemo(() => new PeekPass(store, requestFrame), [store, requestFrame]);
  useEffect(() => () => peek.dispose(), [peek]);
  useEffect(() => keepKeyboardRingWidth(), []);
  useEndWindowMoveOnRelease();
  useLogRememberedWindows();
  useDefaultLocation();
  useSizeShownWindows();
  useFrameStep("root", 0, ({ camera, size }) => {
    planesFrame.end(dispatch);
    return root.current ? peek.frame(camera, size, root.current.children) : false;
  });
  return (
    <PlanesFrameContext.Provider value={planesFrame}>
      <group ref={root} name={`windowsRoot${activeWS}`}>
        {workspace.windows.map((record) => (
          // A window keeps its plane when others close; a new workspace makes new planes.
          <WindowPlane key={`${record.id}_ws-${activeWS}`} _window={record} isActive={record.id === workspace.activeWindowId} />
        ))}
      </group>
    </PlanesFrameContext.Provider>
  );
}

/** A release anywhere on the page ends whatever window move was under way; one answer for all planes. */
function useEndWindowMoveOnRelease(): void {
  const dispatch = useAppDispatch();
  const input = useSceneInput();
  useEffect(() => input.onRelease(() => dispatch(setIsMoving({ type: "window", value: "none" }))), [input, dispatch]);
}

/**
 * Windows given planes since the workspace was last shown come back to their remembered place and
 * size. Runs after the default location (a parent's effects run after its planes'), which moves
 * every window at the start.
 */
function useSizeShownWindows(): void {
  const dispatch = useAppDispatch();
  const activeWS = useAppSelector((state) => state.windows3d.activeWS);
  const windows = useAppSelector((state) => selectActiveWorkspace(state).windows);
  const shown = useRef<{ workspace: number; ids: Set<WindowId> }>({ workspace: -1, ids: new Set() });
  useEffect(() => {
    if (shown.current.workspace !== activeWS) shown.current = { workspace: activeWS, ids: new Set() };
    const fresh = windows.map((w) => w.id).filter((id) => !shown.current.ids.has(id));
    if (fresh.length === 0) return;
    for (const id of fresh) shown.current.ids.add(id);
    dispatch(windowsShown(fresh, viewportSize()));
  }, [activeWS, windows, dispatch]);
}

/** Puts every window at the default height and depth whenever the store asks for it. */
function useDefaultLocation(): void {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  const inDefault = useAppSelector((state) => state.windows3d.windowsInDefaultStatus);
  useEffect(() => {
    if (inDefault) return;
    const state = store.getState();
    defaultLocations(state.windows3d.workspaces, state.settings.params.defaultWinPosition).forEach((windows, wsKey) =>
      dispatch(setWindowsWsKey({ wsKey, windows })),
    );
    dispatch(setWindowsPositionStatus(true));
  }, [inDefault, dispatch, store]);
}

function useLogRememberedWindows(): void {
  const planeDatas = useAppSelector((state) => state.settings.params.planeDatas);
  useEffect(() => console.log(planeDatas), [planeDatas]);
}
