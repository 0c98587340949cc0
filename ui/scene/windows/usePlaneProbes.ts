import { useEffect, useRef, type RefObject } from "react";
import { useThree } from "@react-three/fiber";
import type { Object3D } from "three";
import type { WindowRecord } from "../../store";
import { useAppDispatch, useAppSelector } from "../../store/hooks";
import { claimRaycastWindow } from "./planeChecks";

/**
 * The plane's aim check: checked whenever the plane is drawn again with the camera at another
 * depth or another aim, in practice once per depth step.
 */
export function usePlaneProbes(record: WindowRecord, anchor: RefObject<Object3D>): void {
  const dispatch = useAppDispatch();
  const camera = useThree((three) => three.camera);
  const raycastKey = useAppSelector((state) => state.windows3d.raycastWindowWorkspaceKey);
  const lastAimCheck = useRef({ z: NaN, key: NaN });
  const latest = useRef(record);
  latest.current = record;

  useEffect(() => {
    const z = camera.position.z;
    if (!anchor.current || (z === lastAimCheck.current.z && raycastKey === lastAimCheck.current.key)) return;
    lastAimCheck.current = { z, key: raycastKey };
    dispatch(claimRaycastWindow(camera, anchor.current, latest.current));
  });
}
