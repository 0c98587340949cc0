import { useEffect, useMemo, useRef, useState, type RefObject } from "react";
import { useThree } from "@react-three/fiber";
import type { Object3D, PerspectiveCamera } from "three";
import type { WindowRecord } from "../../store";
import { useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep, useSceneInput } from "../frame/FrameDriver";
import { PlaneMotion } from "./drag/planeMotion";
import { usePlanesFrame } from "./planesFrame";

/**
 * The plane's movement: its `PlaneMotion`, fed with the record and sizes as they change and reading
 * the scene's input, and its per-frame step. The camera publishes "forward" only until the next
 * frame, so the plane keeps the last movement it saw; the step acts on that. Also whether the plane
 * is edge scrolling, for the overlays, which are lifted above the canvas meanwhile.
 */
export function usePlaneMotion(
  record: WindowRecord,
  anchor: RefObject<Object3D>,
  bodyHeight: number,
): { motion: PlaneMotion; edgeScrolling: boolean } {
  const store = useAppStore();
  const camera = useThree((three) => three.camera) as PerspectiveCamera;
  const planesFrame = usePlanesFrame();
  const input = useSceneInput();
  const motion = useMemo(() => new PlaneMotion(store, camera, () => anchor.current, input, record), [store, camera, anchor, input]);
  motion.record = record;
  motion.bodyHeight = bodyHeight;

  const isCameraMove = useAppSelector((state) => state.navigation.isCameraMove);
  useEffect(() => {
    if (isCameraMove !== "none") motion.lastCameraMove = isCameraMove;
  }, [motion, isCameraMove]);

  const [edgeScrolling, setEdgeScrolling] = useState(false);
  const shown = useRef(false);
  useFrameStep("plane", record.key, (_three, dt) => {
    const more = motion.frame(planesFrame.sayFactor, dt);
    if (motion.edgeScrolling === shown.current) return more;
    shown.current = motion.edgeScrolling;
    setEdgeScrolling(shown.current);
    // The overlays restack in the frame after React has handed them the change.
    return true;
  });
  return { motion, edgeScrolling };
}
