import { createContext, useContext } from "react";
import type { AppDispatch } from "../../store";
import { publishSpeedFactor } from "./planeChecks";

/**
 * What the window planes' steps of one frame hand on to the windows root's step, which runs after
 * them all: the camera speed factor, which every plane moving forward has a say in and which is
 * published once per frame, so that an unchanged outcome changes nothing in the store.
 */
export class PlanesFrame {
  private speedFactor: number | null = null;

  readonly sayFactor = (factor: number): void => {
    this.speedFactor = factor;
  };

  end(dispatch: AppDispatch): void {
    if (this.speedFactor !== null) dispatch(publishSpeedFactor(this.speedFactor));
    this.speedFactor = null;
  }
}

export const PlanesFrameContext = createContext<PlanesFrame | null>(null);

export function usePlanesFrame(): PlanesFrame {
  const frame = useContext(PlanesFrameContext);
  if (!frame) throw new Error("usePlanesFrame must be used within a WindowsRoot");
  return frame;
}
