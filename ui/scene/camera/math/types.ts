import type { Vec3 } from "../../../store/types";

/** What the camera math needs of a window record; the store's records satisfy it. */
export interface CameraWindow {
  workspaceKey: number;
  type: string;
  show: boolean;
  position: Vec3;
  args: readonly number[];
}

export interface CameraWorkspace {
  windows: readonly CameraWindow[];
}
