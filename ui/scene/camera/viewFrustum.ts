import { Frustum, Matrix4, type Camera } from "three";

/**
 * What a camera sees, computed once per pose of the camera and shared by every reader of a frame
 * (the peek pass, the portal draws, a window kept in view while dragged): each would otherwise
 * build the same six planes again. A camera moved within the frame (edge scrolling moves it after
 * the camera's own step) gets a new one; a reader never sees a stale view.
 */
class SharedFrustum {
  readonly frustum = new Frustum();
  private readonly world = new Matrix4();
  private readonly projection = new Matrix4();
  private fresh = false;

  of(camera: Camera): Frustum {
    camera.updateMatrixWorld();
    if (this.fresh && this.world.equals(camera.matrixWorld) && this.projection.equals(camera.projectionMatrix)) return this.frustum;
    this.world.copy(camera.matrixWorld);
    this.projection.copy(camera.projectionMatrix);
    viewProjection.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
    this.frustum.setFromProjectionMatrix(viewProjection);
    this.fresh = true;
    return this.frustum;
  }
}

const viewProjection = new Matrix4();
const shared = new WeakMap<Camera, SharedFrustum>();

/** The view volume of `camera` as it stands now, its world matrix brought up to date first. Read it, never change it. */
export function viewFrustum(camera: Camera): Frustum {
  let entry = shared.get(camera);
  if (!entry) shared.set(camera, (entry = new SharedFrustum()));
  return entry.of(camera);
}
