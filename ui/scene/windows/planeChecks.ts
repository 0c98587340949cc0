import { Vector3, type Camera, type Object3D } from "three";
import type { AppThunk, WindowRecord } from "../../store";
import { setRaycastWorkspaceKey, setSpeedFactorCamera } from "../../store";
import { centreProbeHits } from "./centreProbe";
import { enterPortal } from "../portal/portalSwitch";
import { centreProbeReach, forwardSpeedFactor, mayClaimRaycast, mayEnterPortal } from "./forwardCheck";

const anchorPosition = new Vector3();

/** Publishes the camera speed factor, unless it already holds. */
export const publishSpeedFactor =
  (factor: number): AppThunk =>
  (dispatch, getState) => {
    // Writing an unchanged factor would only wake the subscribers (and draw a frame).
    if (getState().navigation.speedFactorCam !== factor) dispatch(setSpeedFactorCamera(factor));
  };

/**
 * One window's part while the camera moves forward (and while the window is dragged in depth):
 * say how much the window slows the camera, and enter it if it is a portal straight ahead within
 * reach. Within a frame every plane has its say and the last one's factor stands, so the frame
 * hands in a `speedFactor` that publishes once, at its end; each plane publishing its own would
 * change the store at every frame for ever, and so keep frames coming.
 */
export function forwardCheck(
  camera: Camera,
  anchor: Object3D,
  record: WindowRecord,
  speedFactor?: (factor: number) => void,
): AppThunk {
  return (dispatch, getState) => {
    const { navigation, settings } = getState();
    anchor.getWorldPosition(anchorPosition);
    const factor = forwardSpeedFactor(camera.position.z, anchorPosition.z);
    if (speedFactor) speedFactor(factor);
    else dispatch(publishSpeedFactor(factor));
    const reach = centreProbeReach(settings.params.isFullScreenMode, settings.params.cameraDistance);
    if (mayEnterPortal(record, navigation.isWindowMove) && centreProbeHits(camera, anchor, reach)) {
      if (dispatch(enterPortal(record))) anchor.visible = false;
    }
  };
}

/** Makes the window the camera's aim for its next depth steps if it lies straight ahead. */
export function claimRaycastWindow(camera: Camera, anchor: Object3D, record: WindowRecord): AppThunk {
  return (dispatch, getState) => {
    const { navigation, windows3d } = getState();
    const previous = windows3d.raycastWindowWorkspaceKey;
    if (camera.position.distanceTo(anchor.getWorldPosition(anchorPosition)) === 0) return;
    if (mayClaimRaycast(record, navigation.isCameraMove, previous) && centreProbeHits(camera, anchor, Infinity)) {
      dispatch(setRaycastWorkspaceKey(record.workspaceKey));
      console.log("is raycasted window", record.title, previous);
    }
  };
}
