import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef } from "react";
import { useThree } from "@react-three/fiber";
import type { Mesh } from "three";
import type { WindowRecord } from "../../store";
import { moveWindow, selectWindowById, setNavBlocked } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { useRequestFrame } from "../frame/FrameDriver";
import { PortalMesh } from "../portal/PortalMesh";
import { usePlaneHandle, type PlaneHandle } from "../sceneHandles";
import { closeWindow } from "./closeWindow";
import { SceneHtml } from "./SceneHtml";
import { inFrontOfCamera, placesWhenShown } from "./shownPanels";
import { TitleBarOverlay } from "./TitleBarOverlay";
import { TITLE_BAR_UNITS } from "./titleBar";
import { ResizeHandles } from "./ResizeHandles";
import { usePlaneMotion } from "./usePlaneMotion";
import { usePlaneSize } from "./usePlaneSize";
import { WindowBody } from "./WindowBody";
import type { DragEvent } from "./drag/planeMotion";

export interface WindowPlaneProps {
  _window: WindowRecord;
  isActive: boolean;
}

/** One window of the active workspace in the scene: its anchor, title bar, and body or portal frame. */
export const WindowPlane = memo(function WindowPlane({ _window: record, isActive }: WindowPlaneProps) {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const camera = useThree((three) => three.camera);
  const unitScale = useAppSelector((state) => state.windows3d.unitScale);
  const anchor = useRef<Mesh>(null);
  const size = usePlaneSize(record);
  const bodyHeight = size.height / unitScale;
  const { motion, edgeScrolling } = usePlaneMotion(record, anchor, bodyHeight);

  // Sticking measures the window by its recorded size once a resize has written one.
  const [width, height] = record.args;
  const created = useRef(false);
  useEffect(() => {
    if (created.current) motion.snap = { width, height };
    created.current = true;
  }, [motion, width, height]);

  const { x, y, z } = record.position;
  const requestFrame = useRequestFrame();
  // Moved by hand, not through a prop, and after the frame the record's change asked for: draw again.
  useLayoutEffect(() => {
    anchor.current?.position.set(x, y, z);
    requestFrame();
  }, [x, y, z, requestFrame]);

  // Panning stops while a window other than the first is active.
  useEffect(() => {
    if (isActive && record.key !== 0) dispatch(setNavBlocked(true));
  }, [isActive, record.key, dispatch]);

  useEffect(() => {
    if (!placesWhenShown(record, store.getState().windows3d.portalActivated)) return;
    dispatch(moveWindow(record.id, inFrontOfCamera(camera.position)));
    // Only when the window is shown (or created shown), not on every change of its record.
  }, [record.show]);

  const latest = useRef(record);
  latest.current = record;
  const close = useCallback(() => dispatch(closeWindow(latest.current)), [dispatch]);

  const drag = useCallback((event: DragEvent) => motion.drag(event), [motion]);
  const keyResize = useRef((_dw: number, _dh: number) => {});
  const frameSize = useRef(size);
  frameSize.current = size;
  const handle = useMemo<PlaneHandle>(
    () => ({
      // Where the window belongs, as the store holds it now: its anchor follows only in the scene's next commit.
      box: () => {
        const current = selectWindowById(store.getState(), latest.current.id);
        if (!current) return null;
        const { x, y, z } = current.position;
        const { width, height } = frameSize.current;
        return { minX: x - width / unitScale / 2, maxX: x + width / unitScale / 2, minY: y - TITLE_BAR_UNITS - height / unitScale, maxY: y, z };
      },
      moveAcross: (dx, dy) => motion.keyMoveAcross(dx, dy),
      moveDepth: (dz) => motion.keyMoveDepth(dz),
      resize: (dw, dh) => keyResize.current(dw, dh),
    }),
    [motion, unitScale, store],
  );
  usePlaneHandle(record.id, handle);

  const writeAnchorPosition = useCallback(() => {
    const object = anchor.current;
    if (!object) return;
    const { x, y, z } = object.position;
    dispatch(moveWindow(latest.current.id, { x, y, z }));
  }, [dispatch]);

  return (
    <group scale={record.show ? 1 : 0}>
      <mesh ref={anchor} castShadow>
        <planeGeometry args={[4, 0.3]} />
        <meshBasicMaterial transparent opacity={0} />
        <ResizeHandles
          windowId={record.id}
          depth={z}
          size={size}
          anchor={anchor}
          updWinPosAfterResize={writeAnchorPosition}
          keyResize={keyResize}
        />
        <SceneHtml position={[0, -TITLE_BAR_UNITS / 2, 0.001]} renderOrder={2} lifted={edgeScrolling} hidden={!record.show}>
          <TitleBarOverlay record={record} isActive={isActive} pixelWidth={size.width} onClose={close} onDrag={drag} />
        </SceneHtml>
        {record.type === "portal" ? (
          <PortalMesh
            name={record.name}
            width={(size.width + 10) / unitScale}
            height={bodyHeight + TITLE_BAR_UNITS}
            isActive={isActive}
            borderColor={record.borderColor}
            position={[0, -TITLE_BAR_UNITS / 2 - bodyHeight / 2, 0.0001]}
            renderOrder={1}
          />
        ) : (
          <SceneHtml
            name="window_body"
            position={[0, -TITLE_BAR_UNITS - bodyHeight / 2, 0.0001]}
            renderOrder={1}
            lifted={edgeScrolling}
            hidden={!record.show}
          >
            <WindowBody record={record} isActive={isActive} size={size} />
          </SceneHtml>
        )}
      </mesh>
    </group>
  );
});
