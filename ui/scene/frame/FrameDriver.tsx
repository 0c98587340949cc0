import { createContext, useContext, useLayoutEffect, useMemo, useRef, type ReactNode } from "react";
import { useFrame, type RootState } from "@react-three/fiber";
import { FrameSteps, type FramePhase, type FrameStep } from "./frameSteps";

const FrameStepsContext = createContext<FrameSteps<RootState> | null>(null);

/** Runs every registered step once per frame, in phase order; wraps the whole scene tree. */
export function FrameDriver({ children }: { children: ReactNode }) {
  const steps = useMemo(() => new FrameSteps<RootState>(), []);
  useFrame((state, delta) => steps.run(state, delta));
  return <FrameStepsContext.Provider value={steps}>{children}</FrameStepsContext.Provider>;
}

/** Registers `step` in the scene's frame loop; the latest `step` closure is always the one called. */
export function useFrameStep(phase: FramePhase, order: number, step: FrameStep<RootState>): void {
  const steps = useContext(FrameStepsContext);
  if (!steps) throw new Error("useFrameStep must be used within a FrameDriver");
  const latest = useRef(step);
  latest.current = step;
  useLayoutEffect(
    () => steps.register(phase, order, (state, delta) => latest.current(state, delta)),
    [steps, phase, order],
  );
}
