import { useEffect, useMemo, type MutableRefObject, type RefObject } from "react";
import { useThree, type ThreeEvent } from "@react-three/fiber";
import type { Object3D, PerspectiveCamera } from "three";
import { useAppSelector, useAppStore } from "../../store/hooks";
import { useRequestFrame, useSceneInput } from "../frame/FrameDriver";
import { PlaneResize } from "./drag/planeResize";
import { frameOf, HANDLE_CURSORS, handlePlacements, type Handle } from "./drag/resize";
import type { PixelSize } from "../../store/windowSizes";
import type { WindowId } from "../../store/types";

export interface ResizeHandlesProps {
  windowId: WindowId;
  /** Depth of the window's plane (the record's z). */
  depth: number;
  size: PixelSize;
  anchor: RefObject<Object3D>;
  /** Writes the anchor's position into the record once a resize that moved it ends. */
  updWinPosAfterResize: () => void;
  /** Filled with the keyboard's resize: `dw` pixels at the right edge, `dh` at the bottom edge. */
  keyResize: MutableRefObject<(dw: number, dh: number) => void>;
}

const setCursor = (cursor: string) => (document.body.style.cursor = cursor);

/** Eight invisible handles around the window; a press on one starts the window's `PlaneResize`. */
export function ResizeHandles({ windowId, depth, size, anchor, updWinPosAfterResize, keyResize }: ResizeHandlesProps) {
  const store = useAppStore();
  const unitScale = useAppSelector((state) => state.windows3d.unitScale);
  const camera = useThree((three) => three.camera) as PerspectiveCamera;
  const canvas = useThree((three) => three.gl.domElement);
  const input = useSceneInput();
  const requestFrame = useRequestFrame();
  const target = { windowId, depth, size, writeAnchorPosition: updWinPosAfterResize };
  // One resize object for the plane's life; the window it changes is handed in afresh at every render.
  const resize = useMemo(
    () => new PlaneResize(store, camera, canvas, input, () => anchor.current, requestFrame, target),
    [store, camera, canvas, input, anchor, requestFrame],
  );
  resize.target = target;
  keyResize.current = (dw, dh) => resize.keyResize(dw, dh);
  useEffect(() => () => resize.dispose(), [resize]);

  const frame = frameOf(size, unitScale);
  const placements = useMemo(() => handlePlacements(frame.width, frame.height), [frame.width, frame.height]);
  const press = (handle: Handle) => (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    resize.press(handle);
  };
  const over = (handle: Handle) => (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    setCursor(HANDLE_CURSORS[handle]);
  };
  const out = (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    setCursor("auto");
  };

  return (
    <group position={[0, 0, 0.01]}>
      {placements.map((p) => (
        <mesh
          key={p.handle}
          name={`resize-${p.handle}`}
          position={[p.x, p.y, 0]}
          onPointerOver={over(p.handle)}
          onPointerOut={out}
          onPointerDown={press(p.handle)}
        >
          <planeGeometry args={[p.width, p.height]} />
          {/* Hit by the pointer, never drawn. */}
          <meshBasicMaterial color="red" transparent opacity={0} visible={false} />
        </mesh>
      ))}
    </group>
  );
}
