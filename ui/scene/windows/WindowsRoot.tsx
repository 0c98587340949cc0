import { useEffect, useMemo, useRef } from "react";
import type { Group } from "three";
import { dropSavedWindows, NONE_KEY, selectActiveWorkspace, setIsMoving, setWindowsPositionStatus, setWindowsWsKey } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep, useRequestFrame, useSceneInput } from "../frame/FrameDriver";
import { defaultLocations } from "./effects/defaultLocation";
import { PeekPass } from "./peekPass";
import { planeIdentities } from "./planeIdentity";
import { PlanesFrame, PlanesFrameContext } from "./planesFrame";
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
  const identities = useMemo(() => planeIdentities(workspace.windows), [workspace.windows]);
  useEffect(() => () => peek.dispose(), [peek]);
  useEndWindowMoveOnRelease();
  useForgetClosedWindows();
  useLogRememberedWindows();
  useDefaultLocation();
  useFrameStep("root", 0, ({ camera, size }) => {
    planesFrame.end(dispatch);
    return root.current ? peek.frame(camera, size, root.current.children) : false;
  });
  return (
    <PlanesFrameContext.Provider value={planesFrame}>
      <group ref={root} name={`windowsRoot${activeWS}`}>
        {workspace.windows.map((record, i) => (
          // A window keeps its plane when others close; a new workspace makes new planes, which redo
          // their creation work.
          <WindowPlane
            key={`${identities[i]}_ws-${activeWS}`}
            _window={record}
            isActive={record.key === workspace.activeWindowKey}
          />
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
 * A closed window's remembered records go with it. This answers the removal once here rather than
 * in each plane: a plane made after the removal would not see it.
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
