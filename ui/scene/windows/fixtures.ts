import { Group, Mesh, PlaneGeometry, type Object3D } from "three";
import type { WindowRecord } from "../../store";

/**
 * A window plane as the windows root holds it, for tests and benchmarks: a group whose first child
 * is the window's anchor mesh, sized and placed as the record says.
 */
export function planeObjectFor(record: WindowRecord): Object3D {
  const anchor = new Mesh(new PlaneGeometry(...record.args));
  anchor.position.set(record.position.x, record.position.y, record.position.z);
  const plane = new Group();
  plane.add(anchor);
  plane.updateMatrixWorld(true);
  return plane;
}
