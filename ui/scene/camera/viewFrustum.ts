import { Matrix4, type Camera, type Frustum } from "three";

const viewProjection = new Matrix4();

/** Fills `frustum` with what `camera` sees as it stands now, its world matrix brought up to date first. */
export function setViewFrustum(frustum: Frustum, camera: Camera): Frustum {
  camera.updateMatrixWorld();
  viewProjection.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
  return frustum.setFromProjectionMatrix(viewProjection);
}
