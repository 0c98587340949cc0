import type { Vector3 } from "three";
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
  type AppStore,
  type Vec3,
} from "../../store";
import { panTarget } from "./math/pan";
import { depthStep } from "./math/depthStep";
import { cameraFrameStep } from "./math/frameStep";
import { currentCameraPosition, placementFromSaved, placementOnReturn, saveIntoSlot } from "./math/savedPositions";

const FULL_SCREEN_RELEASE_MS = 100;
const EXIT_SWITCH_MS = 1000;

/** What the camera's handlers share: the store, the camera, and the controller's own state. */
export interface CameraControls {
  store: AppStore;
  camera: { position: Vector3 };
  /** A mouse button is held in the page (or the start is still settling). */
  pointerHeld: { current: boolean };
  /** The depth the glide moves the camera toward. */
  zoomTarget: { current: number };
}

const cameraMove = (value: string) => setIsMoving({ type: "camera", value });

export const placeCamera = (c: CameraControls, p: Vec3) => c.camera.position.set(p.x, p.y, p.z);

/** A wheel scroll without the Control flag: moves the camera across the view at once. */
export function panCamera(c: CameraControls, dx: number, dy: number): void {
  const s = c.store.getState();
  if (c.pointerHeld.current || s.windows3d.navBlocked) return;
  const target = panTarget(c.camera.position, dx, dy, s.settings.params, s.navigation);
  if (s.navigation.isCameraMove !== "sideways") c.store.dispatch(cameraMove("sideways"));
  c.camera.position.x = target.x;
  c.camera.position.y = target.y;
}

/** A pinch step (wheel with the Control flag): sets a new zoom target, and may leave the workspace. */
export function stepCameraDepth(c: CameraControls, dy: number): void {
  const { store, camera } = c;
  console.log("Camera Z Position: " + camera.position.z);
  const s = store.getState();
  const step = depthStep({
    camera: camera.position,
    dy,
    workspaces: s.windows3d.workspaces,
    activeWS: s.windows3d.activeWS,
    raycastWorkspaceKey: s.windows3d.raycastWindowWorkspaceKey,
    cameraNavSpeedZ: s.settings.params.cameraNavSpeed.z,
    invertedZ: s.settings.params.InvertedZAxis,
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
      c.pointerHeld.current = false;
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
  c.zoomTarget.current = step.newZ;
}

/** The first of the frame's steps: publish standing still, then glide toward the zoom target. */
export function cameraFrame(c: CameraControls, previous: { seen: boolean; position: Vector3 }): void {
  const s = c.store.getState();
  const { position } = c.camera;
  const result = cameraFrameStep({
    position,
    previous: previous.seen ? previous.position : null,
    zoomTarget: c.zoomTarget.current,
    animationEnabled: s.navigation.isCameraAnimationEnabled,
    zoomInertia: s.settings.params.zoomInertiaValue,
    pointerHeld: c.pointerHeld.current,
  });
  if (result.stoodStill && s.navigation.isCameraMove !== "none") c.store.dispatch(cameraMove("none"));
  previous.position.copy(position);
  previous.seen = true;
  position.z = result.z;
  if (result.stopAnimation) c.store.dispatch(setCameraAnimationEnabled(false));
}

/** Stores the camera into the saved-position slot of a workspace. */
export function saveCamera(c: CameraControls, slot: number, resetDepth: boolean): void {
  const params = c.store.getState().settings.params;
  const saved = saveIntoSlot(params.cameraSavedPositions, slot, c.camera.position, resetDepth);
  if (saved.appended) console.log("ADD CAMERA SAVED POSITIONS");
  c.store.dispatch(setParams({ ...params, cameraSavedPositions: saved.list }));
}

/** Stores where the launcher opens the next window. */
export function writeCurrentCameraPosition(c: CameraControls): void {
  const s = c.store.getState();
  const position = currentCameraPosition(c.camera.position, s.windows3d.activeWS);
  c.store.dispatch(setParams({ ...s.settings.params, currentCameraPosition: position }));
}

/** After the active workspace changed: save the one left, then place the camera in the new one. */
export function placeAfterSwitch(c: CameraControls): void {
  const s = c.store.getState().windows3d;
  if (s.isGoBackActive) {
    saveCamera(c, s.prevWS, false);
    const spot = placementOnReturn(s.workspaces[s.activeWS]?.windows ?? [], s.previousPortalKey);
    if (spot) placeCamera(c, spot);
    return;
  }
  const savedBefore = c.store.getState().settings.params.cameraSavedPositions;
  saveCamera(c, s.prevWS, true);
  const entry = placementFromSaved(savedBefore, s.activeWS);
  placeCamera(c, entry.position);
  console.log(entry.consoleLine);
}
