import { describe, expect, it } from "vitest";
import { Group, LineSegments, BufferGeometry, Mesh, PerspectiveCamera, PlaneGeometry, Scene, Vector3 } from "three";
import { coveredFromCamera } from "./overlayCover";

function sceneWith(...objects: { z: number; x?: number; line?: boolean }[]) {
  const scene = new Scene();
  const own = new Group();
  own.add(new Mesh(new PlaneGeometry(4, 2)));
  own.position.set(0, 0, -5);
  scene.add(own);
  for (const { z, x = 0, line } of objects) {
    const object = line ? new LineSegments(new BufferGeometry().setFromPoints([new Vector3(-5, 0, 0), new Vector3(5, 0, 0)])) : new Mesh(new PlaneGeometry(1, 1));
    object.position.set(x, 0, z);
    scene.add(object);
  }
  scene.updateMatrixWorld(true);
  const camera = new PerspectiveCamera(70, 1.6, 0.1, 1000);
  camera.position.set(0, 0, 5);
  camera.updateMatrixWorld();
  return { scene, own, camera };
}

describe("coveredFromCamera", () => {
  it.each([
    ["nothing else in the scene", [], false],
    ["a mesh between the camera and the overlay", [{ z: 0 }], true],
    ["a mesh beside the line of sight", [{ z: 0, x: 3 }], false],
    ["a mesh behind the overlay", [{ z: -8 }], false],
    ["a line crossing the line of sight", [{ z: 0, line: true }], false],
  ])("%s", (_, objects, covered) => {
    const { scene, own, camera } = sceneWith(...objects);
    expect(coveredFromCamera(camera, new Vector3(0, 0, -5), scene, own)).toBe(covered);
  });
});
