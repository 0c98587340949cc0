import { useEffect, useLayoutEffect, useMemo, useRef } from "react";
import { useThree } from "@react-three/fiber";
import type { PerspectiveCamera } from "three";
import { useAppSelector, useAppStore } from "../../store/hooks";
import { useFrameStep, useRequestFrame, useSceneInput } from "../frame/FrameDriver";
import { useSceneHandles } from "../sceneHandles";
import { useCameraContext } from "./CameraProvider";
import { CameraControls } from "./cameraControls";
import { HOME_CAMERA_POSITION, placementFromSaved } from "./math/savedPositions";

/** The start placement is repeated once the first frames (and any layout jumps) are over. */
const START_SETTLE_MS = 150;
/** The camera never turns: it looks straight down −z at a point this far away. */
const LOOK_DEPTH = -100;

/**
 * Owns the camera's movement through one `CameraControls`: wheel pans, pinch depth steps with a
 * glide, one saved position per workspace, and the placement when the workspace changes.
 */
export function CameraController() {
  const store = useAppStore();
  const camera = useThree((s) => s.camera);
  const requestFrame = useRequestFrame();
  const input = useSceneInput();
  const controls = useMemo(() => new CameraControls(store, camera, input, requestFrame), [store, camera, input, requestFrame]);
  useStartPlacement(controls);
  usePageInput(controls);
  usePlacementAfterSwitch(controls);
  useCurrentPositionForLauncher(controls);
  useKeyboardReach(controls, camera as PerspectiveCamera);
  useFrameStep("camera", 0, (_three, dt) => controls.frame(dt));
  return null;
}

/** Places the camera once at start, from the saved positions as they were stored at that moment. */
function useStartPlacement(controls: CameraControls): void {
  const store = useAppStore();
  const camera = useThree((s) => s.camera);
  const { setGoHome } = useCameraContext();
  const savedAtStart = useRef(store.getState().settings.params.cameraSavedPositions);
  useLayoutEffect(() => {
    const { activeWS } = store.getState().windows3d;
    controls.placeAt(placementFromSaved(savedAtStart.current, activeWS));
    controls.writeCurrentPosition();
    camera.lookAt(camera.position.x, camera.position.y, LOOK_DEPTH);
    camera.updateProjectionMatrix();
    controls.place({ x: camera.position.x, y: HOME_CAMERA_POSITION.y, z: camera.position.z });
    controls.holdStill();
    setGoHome((resetStore) => controls.goHome(resetStore));
    const timer = setTimeout(() => {
      const entry = savedAtStart.current[activeWS];
      if (entry) controls.place(entry);
      controls.letGo();
    }, START_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [controls, camera, store, setGoHome]);
}

/** The keyboard, outside the canvas, moves the camera through the same controls as the wheel. */
function useKeyboardReach(controls: CameraControls, view: PerspectiveCamera): void {
  const handles = useSceneHandles();
  useEffect(() => {
    handles.camera = { controls, view };
    return () => {
      if (handles.camera?.controls === controls) handles.camera = null;
    };
  }, [handles, controls, view]);
}

/**
 * The wheel from the scene's input; page unload on the page window. A turn over the page's own
 * parts outside the scene (the toolbar, its popups and panels, a title bar's popover) is theirs:
 * it scrolls what lies under the pointer and never moves the camera.
 */
function usePageInput(controls: CameraControls): void {
  const store = useAppStore();
  const input = useSceneInput();
  // The element the scene takes its pointer events from: the canvas and every window overlay lie in it.
  const sceneArea = useThree((three) => (three.events.connected instanceof Node ? three.events.connected : null));
  useEffect(() => {
    const onPageHide = () => controls.save(store.getState().windows3d.activeWS, false);
    const stopWheel = input.onWheel((event) => {
      // A pinch never zooms the page, over the scene or not.
      if (event.ctrlKey) event.preventDefault();
      if (!(event.target instanceof Node && sceneArea?.contains(event.target))) return;
      if (event.ctrlKey) controls.stepDepth(event.deltaY);
      else controls.pan(event.deltaX, event.deltaY);
    });
    window.addEventListener("pagehide", onPageHide);
    return () => {
      stopWheel();
      window.removeEventListener("pagehide", onPageHide);
    };
  }, [controls, store, input, sceneArea]);
}

/** Placement after a switch of workspace; the controls tell a switch from a repeated effect. */
function usePlacementAfterSwitch(controls: CameraControls): void {
  const travel = useAppSelector((s) => s.windows3d.travel);
  useEffect(() => controls.placeOnSwitch(), [controls, travel]);
}

/**
 * The launcher opens new windows at the current camera position; refresh it when the catalog
 * changes (the start placement wrote the first one).
 */
function useCurrentPositionForLauncher(controls: CameraControls): void {
  const apps = useAppSelector((s) => s.main.apps);
  const lastApps = useRef(apps);
  useEffect(() => {
    if (lastApps.current === apps) return;
    lastApps.current = apps;
    controls.writeCurrentPosition();
  }, [controls, apps]);
}
