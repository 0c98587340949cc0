import { useEffect, useRef, type RefObject } from "react";
import { useThree } from "@react-three/fiber";
import type { Object3D } from "three";
import type { WindowRecord } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep } from "../frame/FrameDriver";
import { claimRaycastWindow, forwardCheck } from "./planeChecks";
import { usePlanesFrame } from "./planesFrame";

/**
 * The plane's per-frame step and its aim check. The camera publishes "forward" only until the
 * next frame, so the plane keeps the last movement it saw; the step acts on that.
 */
export function usePlaneProbes(record: WindowRecord, anchor: RefObject<Object3D>): void {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const camera = useThree((three) => three.camera);
  const isCameraMove = useAppSelector((state) => state.navigation.isCameraMove);
  const raycastKey = useAppSelector((state) => state.windows3d.raycastWindowWorkspaceKey);
  const planesFrame = usePlanesFrame();
  const lastCameraMove = useRef("none");
  const lastAimCheck = useRef({ z: NaN, key: NaN });
  const latest = useRef(record);
  latest.current = record;

  useEffect(() => {
    if (isCameraMove !== "none") lastCameraMove.current = isCameraMove;
  }, [isCameraMove]);

  // Checked whenever the plane is drawn again with the camera at another depth or another aim:
  // in practice once per depth step.
  useEffect(() => {
    const z = camera.position.z;
    if (!anchor.current || (z === lastAimCheck.current.z && raycastKey === lastAimCheck.current.key)) return;
    lastAimCheck.current = { z, key: raycastKey };
    dispatch(claimRaycastWindow(camera, anchor.current, latest.current));
  });

  useFrameStep("plane", record.key, ({ camera: frameCamera }) => {
    if (!anchor.current || store.getState().windows3d.portalActivated) return false;
    if (lastCameraMove.current === "forward") {
      dispatch(forwardCheck(frameCamera, anchor.current, latest.current, planesFrame.sayFactor));
    }
    // The layout effects (magnetic repulsion, edge scrolling, glide home) take their turn here.
    return false;
  });
}
