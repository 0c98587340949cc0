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

/** A window hit by the probe is entered only if it is a shown portal and no window is being dragged. */
export function entersPortal(window: EntryCandidate, hit: boolean, isWindowMove: string): boolean {
  return hit && window.show && window.type === "portal" && isWindowMove === "none";
}

export interface RaycastCandidate {
  show: boolean;
  workspaceKey: number;
}

/** A window straight ahead becomes the camera's aim while it moves forward, unless it already is. */
export function claimsRaycast(
  window: RaycastCandidate,
  hit: boolean,
  isCameraMove: string,
  raycastWindowWorkspaceKey: number,
): boolean {
  return hit && isCameraMove === "forward" && window.show && window.workspaceKey !== raycastWindowWorkspaceKey;
}
