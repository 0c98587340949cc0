import type { WindowRecord } from "../../store";

/** The portal's inside takes the colour of the page background's top, by theme. */
export function portalBackground(theme: string, customTop: string): string {
  switch (theme) {
    case "light":
      return "#c6bdd9";
    case "dark":
      return "#000000";
    case "custom":
      return customTop;
    default:
      return "#ffffff"; // before any theme is applied
  }
}

/** Workspace 0 looks into the portal from higher up, so its preview is lowered to stay centred. */
export function previewShiftY(activeWS: number): number {
  return activeWS === 0 ? -2.5 : 0;
}

export interface PreviewPlane {
  id: string;
  /** Centre of the window's body (its record holds the top centre). */
  centre: [number, number, number];
  width: number;
  height: number;
  scale: number;
}

/** One blurred card per window of the previewed workspace; hidden windows shrink to nothing. */
export function previewPlanes(windows: readonly WindowRecord[]): PreviewPlane[] {
  return windows.map((w) => {
    const [width, height] = w.args;
    return {
      id: w.id,
      centre: [w.position.x, w.position.y - height / 2, w.position.z],
      width,
      height,
      scale: w.show ? 1 : 0,
    };
  });
}
