import { createContext, useContext, useEffect, useLayoutEffect, useMemo, useRef, type ReactNode } from "react";
import { addAfterEffect, useFrame, useThree, type RootState } from "@react-three/fiber";
import { useAppStore } from "../../store/hooks";
import { requestOnContextRestore, requestOnInput, requestOnStoreChange } from "./frameRequests";
import { FrameSteps, type FramePhase, type FrameStep } from "./frameSteps";
import { settleFrames } from "./settleFrames";
import type { SceneInput } from "../input/sceneInput";

const FrameStepsContext = createContext<FrameSteps<RootState> | null>(null);
const SceneInputContext = createContext<SceneInput | null>(null);

/**
 * Runs every registered step once per drawn frame, in phase order, and asks for the next frame
 * while any step still needs one; wraps the whole scene tree, and hands the page's input to `input`
 * for it. The canvas draws on demand: on
 * store changes, input, a restored drawing context, resizes and changed scene objects (these
 * two the renderer's own loop sees), while a step reports it is not done, and twice after the page
 * settles (see settleFrames). `onFirstFrame` hears when the first frame has been drawn whole.
 */
export function FrameDriver({ input, onFirstFrame, children }: { input: SceneInput; onFirstFrame?: () => void; children: ReactNode }) {
  const steps = useMemo(() => new FrameSteps<RootState>(), []);
  const store = useAppStore();
  const requestFrame = useRequestFrame();
  const canvas = useThree((three) => three.gl.domElement);
  const firstFrame = useRef(onFirstFrame);
  firstFrame.current = onFirstFrame;
  const firstDrawn = useRef(false);
  useFrame((state, sincePrevious) => {
    if (steps.run(state, sincePrevious)) state.invalidate();
  });
  useEffect(() => {
    const settle = settleFrames(document.documentElement, window, requestFrame);
    const stops = [
      requestOnStoreChange(store, requestFrame),
      requestOnInput(window, input, requestFrame),
      requestOnContextRestore(canvas, requestFrame),
      // After every part of the frame has written its overlays, drei's placed ones included.
      addAfterEffect(() => {
        settle.frameDrawn();
        if (firstDrawn.current) return;
        firstDrawn.current = true;
        firstFrame.current?.();
      }),
      () => settle.stop(),
    ];
    return () => stops.forEach((stop) => stop());
  }, [store, canvas, requestFrame, input]);
  return (
    <FrameStepsContext.Provider value={steps}>
      <SceneInputContext.Provider value={input}>{children}</SceneInputContext.Provider>
    </FrameStepsContext.Provider>
  );
}

/** The scene's one reader of page input: pointer, buttons and modifier keys for every step. */
export function useSceneInput(): SceneInput {
  const input = useContext(SceneInputContext);
  if (!input) throw new Error("useSceneInput must be used within a FrameDriver");
  return input;
}

/** Registers `step` in the scene's frame loop; the latest `step` closure is always the one called. */
export function useFrameStep(phase: FramePhase, order: number, step: FrameStep<RootState>): void {
  const steps = useContext(FrameStepsContext);
  if (!steps) throw new Error("useFrameStep must be used within a FrameDriver");
  const latest = useRef(step);
  latest.current = step;
  useLayoutEffect(
    () => steps.register(phase, order, (state, dt) => latest.current(state, dt)),
    [steps, phase, order],
  );
}

/** For handlers that change the scene outside the store (the camera, a scene object moved directly). */
export function useRequestFrame(): () => void {
  const invalidate = useThree((three) => three.invalidate);
  return useMemo(() => () => invalidate(), [invalidate]);
}
