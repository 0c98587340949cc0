export interface Point3 {
  x: number;
  y: number;
  z: number;
}

/** What the camera math needs of a window record; the store's records satisfy it. */
export interface CameraWindow {
  workspaceKey: number;
  type: string;
  show: boolean;
  position: Point3;
  args: readonly number[];
}

export interface CameraWorkspace {
  windows: readonly CameraWindow[];
}
