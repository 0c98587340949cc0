import { useEffect, useMemo, useRef, type MutableRefObject } from "react";
import { Canvas, type RootState as ThreeState } from "@react-three/fiber";
import { SoftShadows } from "@react-three/drei";
import { resetWindowsActive } from "../store";
import { useAppDispatch, useAppStore } from "../store/hooks";
import { CameraController } from "./camera/CameraController";
import { FrameDriver } from "./frame/FrameDriver";
import { SceneInput } from "./input/sceneInput";
import { Floor } from "./floor/Floor";
import { PortalLayer } from "./portal/PortalLayer";
import { ShadowLight } from "./lights/ShadowLight";
import { TestProbe } from "./probe/TestProbe";
import { WindowsRoot } from "./windows/WindowsRoot";
import { noSelectionWhileDragging } from "./noSelectionWhileDragging";
import { STACKING } from "../stacking";
import { evenPixelBox } from "./evenPixels";
import { prefersReducedMotion } from "./reducedMotion";

const FADE_IN_MS = 2000;

function onCreated({ gl, invalidate }: ThreeState) {
  const canvas = gl.domElement;
  // Pinch and pan gestures belong to the camera, not to the browser.
  canvas.style.touchAction = "none";
  if (prefersReducedMotion()) return;
  const fadeIn = canvas.animate([{ opacity: 0 }, { opacity: 1 }], { duration: FADE_IN_MS, easing: "ease" });
  // WebKit can leave the fade pending (never started, never finished) when the canvas appears while
  // the page is busy, and a running animation makes it composite the page on every display refresh.
  setTimeout(() => fadeIn.finish(), FADE_IN_MS);
  // The end of the fade changes the picture but not the document, so nothing else asks for the frame
  // that shows it.
  fadeIn.addEventListener("finish", () => invalidate());
}

/** The 3D workspace: a transparent canvas over the page background, filling the interface area. */
export function SceneCanvas({ onFirstFrame }: { onFirstFrame?: () => void }) {
  const container = useRef<HTMLDivElement>(null);
  const dispatch = useAppDispatch();
  const store = useAppStore();
  const input = useMemo(() => new SceneInput(), []);

  // A press in the scene is one whose target lies in the container: window overlays render in their
  // own React roots, whose events never reach this component's React handlers, but their DOM lies inside it.
  useEffect(() => {
    const element = container.current;
    if (!element) return;
    const noNativeDrag = (event: DragEvent) => event.preventDefault();
    element.addEventListener("dragstart", noNativeDrag);
    const stops = [
      input.onPress(({ target }) => {
        if (target instanceof Node && element.contains(target)) dispatch(resetWindowsActive());
      }),
      noSelectionWhileDragging(element, input, () => store.getState().windows3d.windowResize),
    ];
    return () => {
      element.removeEventListener("dragstart", noNativeDrag);
      stops.forEach((stop) => stop());
    };
  }, [dispatch, store, input]);

  return (
    <div ref={container} className="z-10" style={{ position: "absolute", ...evenPixelBox(), zIndex: STACKING.scene }}>
      <Canvas
        // Hit testing uses pointer events from anywhere in the scene area, including those over
        // overlays; the canvas itself lets input pass through to the overlays.
        eventSource={container as MutableRefObject<HTMLElement>}
        eventPrefix="client"
        gl={{ alpha: true, antialias: true, powerPreference: "high-performance" }}
        dpr={[1, 2]}
        flat
        shadows="soft"
        camera={{ fov: 70, near: 0.1, far: 1000, position: [0, 0, 5] }}
        onCreated={onCreated}
        // Frames are drawn when something changes (see FrameDriver), never while the scene is idle.
        frameloop="demand"
      >
        <FrameDriver input={input} onFirstFrame={onFirstFrame}>
          <PortalLayer>
            <CameraController />
            <SoftShadows size={25} samples={10} focus={0} />
            <ShadowLight />
            <ambientLight color={0xffffff} intensity={2} />
            <group>
              <WindowsRoot />
              <Floor />
            </group>
            <TestProbe />
          </PortalLayer>
        </FrameDriver>
      </Canvas>
    </div>
  );
}
