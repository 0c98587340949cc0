// While the camera moves forward, every window ahead of it slows the camera as it comes near
// (the speed factor shrinks with the distance), and a shown portal straight ahead within reach
// is entered.

const SLOWING_RANGE = 15;
const DEFAULT_PROBE_REACH = 3;

/** Speed factor published for a camera at depth `cameraZ` and a window anchored at depth `anchorZ`. */
export function forwardSpeedFactor(cameraZ: number, anchorZ: number): number {
  const r = Math.abs(cameraZ - anchorZ);
  return cameraZ > anchorZ && r > 0 && r < SLOWING_RANGE ? 0.1 * r : 1;
}

/** How far ahead of the camera the portal-entry probe reaches. */
export function centreProbeReach(isFullScreenMode: boolean, cameraDistance: number): number {
  return isFullScreenMode ? cameraDistance : DEFAULT_PROBE_REACH;
}

export interface EntryCandidate {
  type: string;
  show: boolean;
}

/** Whether the window is entered if the probe hits it: only a shown portal, and not while a window is dragged. */
export function mayEnterPortal(window: EntryCandidate, isWindowMove: string): boolean {
  return window.show && window.type === "portal" && isWindowMove === "none";
}

export interface RaycastCandidate {
  show: boolean;
  workspaceKey: number;
}

/** Whether the window becomes the camera's aim if the probe hits it: while moving forward, unless it already is. */
export function mayClaimRaycast(
  window: RaycastCandidate,
  isCameraMove: string,
  raycastWindowWorkspaceKey: number,
): boolean {
  return isCameraMove === "forward" && window.show && window.workspaceKey !== raycastWindowWorkspaceKey;
}
