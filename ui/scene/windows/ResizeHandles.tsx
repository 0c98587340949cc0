import { useEffect, useMemo, useRef, type MutableRefObject, type RefObject } from "react";
import { useThree, type ThreeEvent } from "@react-three/fiber";
import type { Mesh, Object3D, PerspectiveCamera } from "three";
import { useAppSelector, useAppStore } from "../../store/hooks";
import { unitsPerScreenPixel } from "../camera/math/screenScale";
import { useFrameStep, useRequestFrame, useSceneInput } from "../frame/FrameDriver";
import { PlaneResize } from "./drag/planeResize";
import { resizeHover } from "./drag/resizeHover";
import { frameOf, HANDLE_BAND_PX, HANDLE_CURSORS, handlePlacements, type Handle, type HandlePlacement } from "./drag/resize";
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

/** Lies just in front of the window's own surfaces, so that the band's inner half takes the press. */
const HANDLES_Z = 0.01;

function place(mesh: Mesh, p: HandlePlacement): void {
  mesh.position.set(p.x, p.y, 0);
  mesh.scale.set(p.width, p.height, 1);
}

/**
 * Eight invisible handles around the window; a press on one starts the window's `PlaneResize`. Their
 * bands keep the same thickness on screen at any distance: they are sized again in every frame
 * the camera or the window has moved in depth.
 */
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
  // A handle gone from under the pointer (its window closed) never hears the pointer leave.
  useEffect(() => () => resizeHover.set(false), []);

  const frame = frameOf(size, unitScale);
  const viewHeight = useThree((three) => three.size.height);
  const bandAt = (cameraZ: number, windowZ: number) =>
    HANDLE_BAND_PX * unitsPerScreenPixel({ fov: camera.fov, heightPx: viewHeight }, Math.max(cameraZ - windowZ - HANDLES_Z, 0));
  const placements = handlePlacements(frame.width, frame.height, bandAt(camera.position.z, depth));
  const meshes = useRef<(Mesh | null)[]>([]);
  const placedBand = useRef(0);
  useFrameStep("overlay", 0, ({ camera }) => {
    const windowZ = anchor.current?.position.z;
    if (windowZ === undefined) return false;
    const band = bandAt(camera.position.z, windowZ);
    if (band === placedBand.current) return false;
    placedBand.current = band;
    handlePlacements(frame.width, frame.height, band).forEach((p, i) => {
      const mesh = meshes.current[i];
      if (mesh) place(mesh, p);
    });
    return false;
  });
  const press = (handle: Handle) => (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    resize.press(handle);
  };
  const over = (handle: Handle) => (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    resizeHover.set(true);
    setCursor(HANDLE_CURSORS[handle]);
  };
  const out = (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    resizeHover.set(false);
    setCursor("auto");
  };

  return (
    <group position={[0, 0, HANDLES_Z]}>
      {placements.map((p, i) => (
        <mesh
          key={p.handle}
          ref={(mesh) => {
            meshes.current[i] = mesh;
            if (!mesh) return;
            place(mesh, p);
            // Placed from the record's depth: the next frame sizes the band again from the anchor's.
            placedBand.current = Number.NaN;
          }}
          name={`resize-${p.handle}`}
          onPointerOver={over(p.handle)}
          onPointerOut={out}
          onPointerDown={press(p.handle)}
        >
          <planeGeometry args={[1, 1]} />
          {/* Hit by the pointer, never drawn. */}
          <meshBasicMaterial color="red" transparent opacity={0} visible={false} />
        </mesh>
      ))}
    </group>
  );
}
