import type { RootState, Vec3 } from "../../store";

/**
 * A read-only view into the running scene for browser tests and benchmarks, for what the page
 * shows nowhere else (the camera's position between saves). Present only when the test harness
 * set `window.__TESSARY_TEST__` before the page's scripts ran.
 */
export interface TestProbe {
  camera(): Vec3;
  state(): RootState;
  /** Milliseconds the per-frame steps took, one entry per frame (benchmarks only). */
  frameStepTimes(): number[];
  /** Frames drawn since the scene was created. */
  frames(): number;
  /** The renderer's counts of live geometries and textures, and what portal images hold. */
  gpu(): GpuFigures;
}

export interface GpuFigures {
  geometries: number;
  textures: number;
  portals: number;
  /** Portals drawn in the last frame. */
  onScreen: number;
  /** GPU bytes of the portals' shared image (0 while no portal is on screen). */
  targetBytes: number;
}

declare global {
  interface Window {
    __TESSARY_TEST__?: boolean;
    /** Set by benchmarks: also time the per-frame steps. */
    __TESSARY_BENCH__?: boolean;
    __TESSARY_TEST_PROBE__?: TestProbe;
  }
}

export const testProbeEnabled = () => typeof window !== "undefined" && window.__TESSARY_TEST__ === true;
export const frameTimingEnabled = () => testProbeEnabled() && window.__TESSARY_BENCH__ === true;
