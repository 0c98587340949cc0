import { describe, expect, it } from "vitest";
import { Group, Mesh, MeshBasicMaterial, PerspectiveCamera, PlaneGeometry } from "three";
import { centreProbeHits } from "./centreProbe";

function cameraAt(x: number, y: number, z: number): PerspectiveCamera {
  const camera = new PerspectiveCamera(70, 16 / 10, 0.1, 1000);
  camera.position.set(x, y, z);
  camera.lookAt(x, y, -100);
  return camera;
}

// An anchor with a body below it, as a window plane builds them: the probe must see the children too.
// Matrices are left stale on purpose: inside a frame nothing has updated them yet.
function windowAt(x: number, y: number, z: number): Group {
  const group = new Group();
  const anchor = new Mesh(new PlaneGeometry(4, 0.3), new MeshBasicMaterial({ transparent: true, opacity: 0 }));
  anchor.position.set(x, y, z);
  const body = new Mesh(new PlaneGeometry(4, 2.3), new MeshBasicMaterial());
  body.position.set(0, -1.35, 0);
  anchor.add(body);
  group.add(anchor);
  return group;
}

describe("centreProbeHits", () => {
  const window = windowAt(0, 4, -1);
  it.each([
    ["straight ahead, unlimited reach", cameraAt(0, 4, 5), Infinity, true],
    ["straight ahead, beyond reach", cameraAt(0, 4, 5), 3, false],
    ["straight ahead, within reach", cameraAt(0, 4, 1.5), 3, true],
    ["through the body below the anchor", cameraAt(1, 3, 1.5), 3, true],
    ["off to the side", cameraAt(3, 4, 1.5), Infinity, false],
    ["behind the camera", cameraAt(0, 4, -2), Infinity, false],
  ])("%s: %s", (_label, camera, reach, hit) => {
    expect(centreProbeHits(camera, window, reach)).toBe(hit);
  });
});
