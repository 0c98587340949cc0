import { useEffect, useLayoutEffect, useRef } from "react";
import { useThree } from "@react-three/fiber";
import { Vector3 } from "three";
import {
  goBackPortalKey,
  goBackWS,
  resetWindowsActive,
  setCameraAnimationEnabled,
  setFullScreenWindow,
  setIsMoving,
  setParams,
  setPortalActivated,
  setRaycastWorkspaceKey,
  setSpeedFactorCamera,
  type Vec3,
} from "../../store";
import { useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep } from "../frame/FrameDriver";
import { useCameraContext } from "./CameraProvider";
import { panTarget } from "./math/pan";
import { depthStep } from "./math/depthStep";
import { cameraFrameStep } from "./math/frameStep";
import {
  currentCameraPosition,
  HOME_CAMERA_POSITION,
  placementFromSaved,
  placementOnReturn,
  saveIntoSlot,
} from "./math/savedPositions";

/** The start placement is repeated once the first frames (and any layout jumps) are over. */
const START_SETTLE_MS = 150;
const FULL_SCREEN_RELEASE_MS = 100;
const EXIT_SWITCH_MS = 1000;
/** The camera never turns: it looks straight down −z at a point this far away. */
const LOOK_DEPTH = -100;

const cameraMove = (value: string) => setIsMoving({ type: "camera", value });

/**
 * Owns the camera's movement: wheel pans, pinch (Control-wheel) depth steps with a per-frame glide,
 * one saved position per workspace, and the placement when the workspace changes.
 */
export function CameraController() {
  const store = useAppStore();
  const camera = useThree((s) => s.camera);
  const { setResetCamera } = useCameraContext();

  const zoomTarget = useRef(store.getState().navigation.cameraTargetPosition.z);
  const pointerHeld = useRef(true);
  const previous = useRef({ seen: false, position: new Vector3() });
  const savedAtStart = useRef(store.getState().settings.params.cameraSavedPositions);

  const writeCurrentPosition = () => {
    const s = store.getState();
    const position = currentCameraPosition(camera.position, s.windows3d.activeWS);
    store.dispatch(setParams({ ...s.settings.params, currentCameraPosition: position }));
  };

  const saveCamera = (slot: number, resetDepth: boolean) => {
    const params = store.getState().settings.params;
    const saved = saveIntoSlot(params.cameraSavedPositions, slot, camera.position, resetDepth);
    if (saved.appended) console.log("ADD CAMERA SAVED POSITIONS");
    store.dispatch(setParams({ ...params, cameraSavedPositions: saved.list }));
  };

  const place = (p: Vec3) => camera.position.set(p.x, p.y, p.z);

  // Start placement.
  useLayoutEffect(() => {
    const { activeWS } = store.getState().windows3d;
    const start = placementFromSaved(savedAtStart.current, activeWS);
    place(start.position);
    console.log(start.consoleLine);
    writeCurrentPosition();
    camera.lookAt(camera.position.x, camera.position.y, LOOK_DEPTH);
    camera.updateProjectionMatrix();
    camera.position.y = HOME_CAMERA_POSITION.y;
    pointerHeld.current = true;
    setResetCamera(() => place(HOME_CAMERA_POSITION));
    const timer = setTimeout(() => {
      const entry = savedAtStart.current[activeWS];
      if (entry) place(entry);
      pointerHeld.current = false;
    }, START_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [camera]); // once: the start reads the store as it is at that moment

  // Input on the page window.
  useEffect(() => {
    const onWheel = (event: WheelEvent) => {
      if (event.ctrlKey) {
        // A pinch: the page itself must not zoom.
        event.preventDefault();
        onDepthStep(event.deltaY);
      } else {
        onPan(event.deltaX, event.deltaY);
      }
    };
    const onPan = (dx: number, dy: number) => {
      const s = store.getState();
      if (pointerHeld.current || s.windows3d.navBlocked) return;
      const target = panTarget(camera.position, dx, dy, s.settings.params, s.navigation);
      if (s.navigation.isCameraMove !== "sideways") store.dispatch(cameraMove("sideways"));
      camera.position.x = target.x;
      camera.position.y = target.y;
    };
    const onDepthStep = (dy: number) => {
      console.log("Camera Z Position: " + camera.position.z);
      const s = store.getState();
      const params = s.settings.params;
      const step = depthStep({
        camera: camera.position,
        dy,
        workspaces: s.windows3d.workspaces,
        activeWS: s.windows3d.activeWS,
        raycastWorkspaceKey: s.windows3d.raycastWindowWorkspaceKey,
        cameraNavSpeedZ: params.cameraNavSpeed.z,
        invertedZ: params.InvertedZAxis,
        unitScale: s.windows3d.unitScale,
      });
      if (!step) return;
      const { dispatch } = store;
      dispatch(setCameraAnimationEnabled(true));
      if (step.forward) {
        dispatch(cameraMove("forward"));
      } else {
        if (s.windows3d.raycastWindowWorkspaceKey !== -1) {
          dispatch(setRaycastWorkspaceKey(-1));
          pointerHeld.current = false;
        }
        dispatch(setSpeedFactorCamera(1));
        dispatch(cameraMove("backward"));
        setTimeout(() => dispatch(setFullScreenWindow(false)), FULL_SCREEN_RELEASE_MS);
        if (step.exit) {
          console.log("Switched workspace context (Exit).");
          dispatch(setPortalActivated(true));
          dispatch(goBackPortalKey());
          dispatch(goBackWS());
          setTimeout(() => dispatch(setPortalActivated(false)), EXIT_SWITCH_MS);
        }
      }
      if (store.getState().windows3d.windowActivated) dispatch(resetWindowsActive());
      zoomTarget.current = step.newZ;
    };
    const onMouseDown = () => (pointerHeld.current = true);
    const onMouseUp = () => (pointerHeld.current = false);
    const onPageHide = () => saveCamera(store.getState().windows3d.activeWS, false);

    window.addEventListener("wheel", onWheel, { passive: false });
    window.addEventListener("mousedown", onMouseDown);
    window.addEventListener("mouseup", onMouseUp);
    window.addEventListener("pagehide", onPageHide);
    return () => {
      window.removeEventListener("wheel", onWheel);
      window.removeEventListener("mousedown", onMouseDown);
      window.removeEventListener("mouseup", onMouseUp);
      window.removeEventListener("pagehide", onPageHide);
    };
  }, [camera, store]);

  // Placement after a switch of workspace (entering a portal, or returning). Compared with the values
  // last acted on rather than skipping a first run, so a repeated effect does not count as a switch.
  const { isGoBackActive, previousPortalKey, activeWS } = useAppSelector((s) => s.windows3d);
  const lastSwitch = useRef({ isGoBackActive, previousPortalKey, activeWS });
  useEffect(() => {
    const seen = lastSwitch.current;
    if (seen.isGoBackActive === isGoBackActive && seen.previousPortalKey === previousPortalKey && seen.activeWS === activeWS) return;
    lastSwitch.current = { isGoBackActive, previousPortalKey, activeWS };
    const s = store.getState().windows3d;
    if (s.isGoBackActive) {
      saveCamera(s.prevWS, false);
      const spot = placementOnReturn(s.workspaces[s.activeWS]?.windows ?? [], s.previousPortalKey);
      if (spot) place(spot);
    } else {
      const savedBefore = store.getState().settings.params.cameraSavedPositions;
      saveCamera(s.prevWS, true);
      const entry = placementFromSaved(savedBefore, s.activeWS);
      place(entry.position);
      console.log(entry.consoleLine);
    }
  });

  // The launcher opens new windows at the current camera position; refresh it when the catalog
  // changes (the start placement wrote the first one).
  const apps = useAppSelector((s) => s.main.apps);
  const lastApps = useRef(apps);
  useEffect(() => {
    if (lastApps.current === apps) return;
    lastApps.current = apps;
    writeCurrentPosition();
  });

  useFrameStep("camera", 0, () => {
    const s = store.getState();
    const last = previous.current;
    const result = cameraFrameStep({
      position: camera.position,
      previous: last.seen ? last.position : null,
      zoomTarget: zoomTarget.current,
      animationEnabled: s.navigation.isCameraAnimationEnabled,
      zoomInertia: s.settings.params.zoomInertiaValue,
      pointerHeld: pointerHeld.current,
    });
    if (result.stoodStill && s.navigation.isCameraMove !== "none") store.dispatch(cameraMove("none"));
    last.position.copy(camera.position);
    last.seen = true;
    camera.position.z = result.z;
    if (result.stopAnimation) store.dispatch(setCameraAnimationEnabled(false));
  });

  return null;
}
