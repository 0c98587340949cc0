import { useEffect, useRef } from "react";
import { useThree } from "@react-three/fiber";
import { useAppStore } from "../../store/hooks";
import { useFrameStep } from "../frame/FrameDriver";
import { usePortalDraws } from "../portal/PortalLayer";
import { frameTimingEnabled, testProbeEnabled } from "./testProbe";

/** Brackets the camera, plane and windows-root steps; portal draws (ordered last) stay outside. */
const FIRST = Number.MIN_SAFE_INTEGER;
const LAST_BEFORE_DRAWS = Number.MAX_SAFE_INTEGER - 1;

/** Publishes the read-only test probe when the harness asked for it; otherwise does nothing. */
export function TestProbe() {
  const camera = useThree((s) => s.camera);
  const gl = useThree((s) => s.gl);
  const store = useAppStore();
  const portals = usePortalDraws();
  const times = useRef<number[]>([]);
  const started = useRef(0);
  const frames = useRef(0);

  useEffect(() => {
    if (!testProbeEnabled()) return;
    window.__TESSARY_TEST_PROBE__ = {
      camera: () => ({ x: camera.position.x, y: camera.position.y, z: camera.position.z }),
      state: () => store.getState(),
      frameStepTimes: () => times.current.slice(),
      frames: () => frames.current,
      gpu: () => ({ ...gl.info.memory, ...portals.stats() }),
    };
    return () => {
      delete window.__TESSARY_TEST_PROBE__;
    };
  }, [camera, store, gl, portals]);

  const timing = frameTimingEnabled();
  useFrameStep("camera", FIRST, () => {
    if (timing) started.current = performance.now();
    return false;
  });
  useFrameStep("root", LAST_BEFORE_DRAWS, () => {
    frames.current++;
    if (timing) times.current.push(performance.now() - started.current);
    return false;
  });
  return null;
}
