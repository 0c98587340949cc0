import { useEffect, useMemo, useRef, type MutableRefObject, type RefObject } from "react";
import { useThree, type ThreeEvent } from "@react-three/fiber";
import { Vector3, type Object3D, type PerspectiveCamera } from "three";
import { setLastResizedWindowKey, setNavBlocked, setWindowResize } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { useRequestFrame } from "../frame/FrameDriver";
import { projectPointer } from "./drag/dragMath";
import { edgePointer, HANDLE_CURSORS, handlePlacements, resizeStep, type Handle, type ResizeState } from "./drag/resize";
import { TITLE_BAR_HEIGHT_PX } from "./TitleBarOverlay";
import type { PixelSize } from "./windowSize";

export interface ResizeHandlesProps {
  /** The record's `workspaceKey`. */
  winKey: number;
  /** Depth of the window's plane (the record's z). */
  depth: number;
  size: PixelSize;
  setSize: (size: PixelSize) => void;
  anchor: RefObject<Object3D>;
  /** Writes the anchor's position into the record once a resize that moved it ends. */
  updWinPosAfterResize: () => void;
  /** Filled with the keyboard's resize: `dw` pixels at the right edge, `dh` at the bottom edge. */
  keyResize: MutableRefObject<(dw: number, dh: number) => void>;
}

const hit = new Vector3();
/** Frame size in scene units, the title bar included in the height. */
const frameOf = (state: ResizeState, unitScale: number) => ({
  width: state.width / unitScale,
  height: (TITLE_BAR_HEIGHT_PX + state.height) / unitScale,
});
const setCursor = (cursor: string) => (document.body.style.cursor = cursor);

/** Eight invisible handles around the window that resize it from its edges and corners. */
export function ResizeHandles({ winKey, depth, size, setSize, anchor, updWinPosAfterResize, keyResize }: ResizeHandlesProps) {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  const unitScale = useAppSelector((state) => state.windows3d.unitScale);
  const camera = useThree((three) => three.camera) as PerspectiveCamera;
  const canvas = useThree((three) => three.gl.domElement);
  const requestFrame = useRequestFrame();
  const frameWidth = size.width / unitScale;
  const frameHeight = (TITLE_BAR_HEIGHT_PX + size.height) / unitScale;
  const placements = useMemo(() => handlePlacements(frameWidth, frameHeight), [frameWidth, frameHeight]);
  const resizing = useRef<{ handle: Handle; state: ResizeState } | null>(null);
  const latest = useRef({ depth, updWinPosAfterResize, setSize, winKey });
  latest.current = { depth, updWinPosAfterResize, setSize, winKey };

  // One resize is a begin, steps and an end, whether a pointer drags a handle or a key moves an edge.
  const begin = (handle: Handle): ResizeState | null => {
    const object = anchor.current;
    if (!object) return null;
    const state = { width: size.width, height: size.height, anchorX: object.position.x, anchorY: object.position.y };
    resizing.current = { handle, state };
    dispatch(setNavBlocked(true));
    dispatch(setWindowResize(true));
    return state;
  };
  const stepTo = (local: { x: number; y: number }) => {
    const active = resizing.current;
    const object = anchor.current;
    if (!active || !object) return;
    const { state } = active;
    resizeStep(state, {
      handle: active.handle,
      local,
      frame: frameOf(state, unitScale),
      unitScale,
      minBoundY: store.getState().navigation.minBoundY,
    });
    dispatch(setLastResizedWindowKey(latest.current.winKey));
    latest.current.setSize({ width: state.width, height: state.height });
    object.position.x = state.anchorX;
    object.position.y = state.anchorY;
    requestFrame();
  };
  const end = () => {
    const active = resizing.current;
    resizing.current = null;
    if (!active) return;
    dispatch(setNavBlocked(false));
    dispatch(setWindowResize(false));
    if (active.handle !== "bottom") latest.current.updWinPosAfterResize();
  };
  // The page listeners stay for the plane's life and call the latest render's steps.
  const gesture = useRef({ stepTo, end });
  gesture.current = { stepTo, end };

  useEffect(() => {
    const onMove = (event: MouseEvent) => {
      const active = resizing.current;
      if (!active) return;
      const rect = canvas.getBoundingClientRect();
      const p = projectPointer(event.clientX - rect.left, event.clientY - rect.top, rect, camera, latest.current.depth, hit);
      if (p) gesture.current.stepTo({ x: p.x - active.state.anchorX, y: p.y - active.state.anchorY });
    };
    const onUp = () => gesture.current.end();
    window.addEventListener("mousemove", onMove);
    window.addEventListener("mouseup", onUp);
    return () => {
      window.removeEventListener("mousemove", onMove);
      window.removeEventListener("mouseup", onUp);
    };
  }, [camera, canvas]);

  // A key moves the right or bottom edge by whole pixels, as a pointer on that handle would.
  keyResize.current = (dw, dh) => {
    for (const [handle, px] of [["right", dw], ["bottom", dh]] as const) {
      if (px === 0) continue;
      const state = begin(handle);
      if (!state) return;
      stepTo(edgePointer(handle, frameOf(state, unitScale), px / unitScale));
      end();
    }
  };

  const press = (handle: Handle) => (event: ThreeEvent<PointerEvent>) => {
    event.stopPropagation();
    begin(handle);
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
