import { Raycaster, Vector2, type Camera, type Intersection, type Object3D } from "three";

// One ray for every plane: the probes run one after the other on the interface thread.
const raycaster = new Raycaster();
const VIEW_CENTRE = new Vector2(0, 0);
const hits: Intersection[] = [];

/**
 * Whether the ray from the camera straight through the centre of the view meets `target` or
 * anything under it within `reach` units (Infinity for no limit).
 */
export function centreProbeHits(camera: Camera, target: Object3D, reach: number): boolean {
  // Inside a frame the camera and the windows may have moved since the last draw updated their matrices.
  camera.updateMatrixWorld();
  target.updateWorldMatrix(true, true);
  raycaster.setFromCamera(VIEW_CENTRE, camera);
  raycaster.near = 0;
  raycaster.far = reach;
  hits.length = 0;
  raycaster.intersectObject(target, true, hits);
  const hit = hits.length > 0;
  hits.length = 0;
  return hit;
}
