import { Raycaster, Vector3, type Camera, type Intersection, type Object3D } from "three";

const raycaster = new Raycaster();
const origin = new Vector3();
const direction = new Vector3();
const hits: Intersection[] = [];

const isWithin = (object: Object3D | null, root: Object3D) => {
  for (let o = object; o; o = o.parent) if (o === root) return true;
  return false;
};

/**
 * Whether a mesh that is not part of `own` lies between the camera and `point`. Only meshes count:
 * lines and points would answer for the whole width of their pick tolerance.
 */
export function coveredFromCamera(camera: Camera, point: Vector3, scene: Object3D, own: Object3D): boolean {
  camera.getWorldPosition(origin);
  direction.subVectors(point, origin);
  const distance = direction.length();
  if (distance === 0) return false;
  raycaster.set(origin, direction.divideScalar(distance));
  raycaster.far = distance;
  hits.length = 0;
  raycaster.intersectObject(scene, true, hits);
  let covered = false;
  for (const hit of hits) {
    if ((hit.object as { isMesh?: boolean }).isMesh && !isWithin(hit.object, own)) {
      covered = true;
      break;
    }
  }
  hits.length = 0;
  return covered;
}
