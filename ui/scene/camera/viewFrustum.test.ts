import { describe, expect, it } from "vitest";
import { PerspectiveCamera, Vector3 } from "three";
import { viewFrustum } from "./viewFrustum";

describe("viewFrustum", () => {
  it("is computed once per pose and shared, and follows the camera when it moves or its lens changes", () => {
    const camera = new PerspectiveCamera(70, 1.6, 0.1, 1000);
    camera.position.set(0, 0, 5);
    const ahead = new Vector3(0, 0, 0);
    const aside = new Vector3(20, 0, 0);
    const first = viewFrustum(camera);
    expect(viewFrustum(camera)).toBe(first);
    const plane = first.planes[0].clone();
    expect(viewFrustum(camera).planes[0].equals(plane)).toBe(true);
    expect(first.containsPoint(ahead)).toBe(true);
    expect(first.containsPoint(aside)).toBe(false);

    camera.position.x = 20; // moved within a frame, as edge scrolling does
    expect(viewFrustum(camera).containsPoint(aside)).toBe(true);
    expect(viewFrustum(camera).containsPoint(ahead)).toBe(false);

    camera.position.x = 0;
    camera.fov = 170;
    camera.updateProjectionMatrix();
    expect(viewFrustum(camera).containsPoint(new Vector3(10, 0, 4))).toBe(true);
    expect(viewFrustum(new PerspectiveCamera()).planes[0].equals(plane)).toBe(false);
  });
});
