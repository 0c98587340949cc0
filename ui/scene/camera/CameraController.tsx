import { useEffect, useLayoutEffect, useMemo, useRef } from "react";
import { useThree } from "@react-three/fiber";
import { Vector3 } from "three";
import { useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep } from "../frame/FrameDriver";
import { useCameraContext } from "./CameraProvider";
import {
  cameraFrame,
  panCamera,
  placeAfterSwitch,
  placeCamera,
  saveCamera,
  stepCameraDepth,
  writeCurrentCameraPosition,
  type CameraControls,
} from "./cameraControls";
import { HOME_CAMERA_POSITION, placementFromSaved } from "./math/savedPositions";

/** The start placement is repeated once the first frames (and any layout jumps) are over. */
const START_SETTLE_MS = 150;
/** The camera never turns: it looks straight down −z at a point this far away. */
const LOOK_DEPTH = -100;

/**
 * Owns the camera's movement: wheel pans, pinch (Control-wheel) depth steps with a per-frame glide,
 * one saved position per workspace, and the placement when the workspace changes.
 */
export function CameraController() {
  const store = useAppStore();
  const camera = useThree((s) => s.camera);
  const { setResetCamera } = useCameraContext();
  const pointerHeld = useRef(true);
  const zoomTarget = useRef(store.getState().navigation.cameraTargetPosition.z);
  const previous = useRef({ seen: false, position: new Vector3() });
  const savedAtStart = useRef(store.getState().settings.params.cameraSavedPositions);
  const controls: CameraControls = useMemo(
    () => ({ store, camera, pointerHeld, zoomTarget }),
    [store, camera],
  );

  // Start placement; reads the store as it is at that moment.
  useLayoutEffect(() => {
    const { activeWS } = store.getState().windows3d;
    const start = placementFromSaved(savedAtStart.current, activeWS);
    placeCamera(controls, start.position);
    console.log(start.consoleLine);
    writeCurrentCameraPosition(controls);
    camera.lookAt(camera.position.x, camera.position.y, LOOK_DEPTH);
    camera.updateProjectionMatrix();
    camera.position.y = HOME_CAMERA_POSITION.y;
    pointerHeld.current = true;
    setResetCamera(() => placeCamera(controls, HOME_CAMERA_POSITION));
    const timer = setTimeout(() => {
      const entry = savedAtStart.current[activeWS];
      if (entry) placeCamera(controls, entry);
      pointerHeld.current = false;
    }, START_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [controls, camera, store, setResetCamera]);

  // Input on the page window.
  useEffect(() => {
    const onWheel = (event: WheelEvent) => {
      if (event.ctrlKey) {
        event.preventDefault(); // a pinch moves the camera, never the page's zoom
        stepCameraDepth(controls, event.deltaY);
      } else {
        panCamera(controls, event.deltaX, event.deltaY);
      }
    };
    const onMouseDown = () => (pointerHeld.current = true);
    const onMouseUp = () => (pointerHeld.current = false);
    const onPageHide = () => saveCamera(controls, store.getState().windows3d.activeWS, false);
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
  }, [controls, store]);

  // Placement after a switch of workspace. Compared with the values last acted on rather than
  // skipping a first run, so that a repeated effect never counts as a switch.
  const { isGoBackActive, previousPortalKey, activeWS } = useAppSelector((s) => s.windows3d);
  const lastSwitch = useRef({ isGoBackActive, previousPortalKey, activeWS });
  useEffect(() => {
    const seen = lastSwitch.current;
    if (seen.isGoBackActive === isGoBackActive && seen.previousPortalKey === previousPortalKey && seen.activeWS === activeWS) return;
    lastSwitch.current = { isGoBackActive, previousPortalKey, activeWS };
    placeAfterSwitch(controls);
  });

  // The launcher opens new windows at the current camera position; refresh it when the catalog
  // changes (the start placement wrote the first one).
  const apps = useAppSelector((s) => s.main.apps);
  const lastApps = useRef(apps);
  useEffect(() => {
    if (lastApps.current === apps) return;
    lastApps.current = apps;
    writeCurrentCameraPosition(controls);
  });

  useFrameStep("camera", 0, () => cameraFrame(controls, previous.current));
  return null;
}
