import { useEffect, useMemo, useRef, type ReactNode } from "react";
import { createPortal } from "@react-three/fiber";
import { Frustum, Matrix4, Scene, Vector2, WebGLRenderTarget, type Camera, type Mesh } from "three";
import { useFrameStep } from "../frame/FrameDriver";
import { RoundedRectGeometry } from "./RoundedRectGeometry";
import { screenSpaceMaterial } from "./screenSpaceMaterial";

const MSAA_SAMPLES = 8;
/**
 * Portal scenes are drawn after every other per-frame step, so they see this frame's camera and
 * window positions, and before the main draw, which shows them.
 */
const PORTAL_DRAW_ORDER = Number.MAX_SAFE_INTEGER;

const frustum = new Frustum();
const viewProjection = new Matrix4();
const bufferSize = new Vector2();

const noRaycast = () => {};

function isOnScreen(mesh: Mesh, camera: Camera): boolean {
  // A hidden window is drawn at scale 0 (a singular matrix): nothing of it is on screen.
  if (mesh.matrixWorld.determinant() === 0) return false;
  for (let o: Mesh["parent"] | Mesh = mesh; o; o = o.parent) if (!o.visible) return false;
  viewProjection.multiplyMatrices(camera.projectionMatrix, camera.matrixWorldInverse);
  frustum.setFromProjectionMatrix(viewProjection);
  return frustum.intersectsObject(mesh);
}

interface PortalViewProps {
  width: number;
  height: number;
  radius: number;
  renderOrder: number;
  /** Contents of the portal scene, placed relative to the view's centre. */
  children: ReactNode;
}

/**
 * The opening of a portal: a second scene drawn from the main camera into a multisampled image of
 * the canvas's pixel size, shown in screen space by a rounded rectangle. Drawn only while on screen.
 */
export function PortalView({ width, height, radius, renderOrder, children }: PortalViewProps) {
  const meshRef = useRef<Mesh>(null);
  const portalScene = useMemo(() => new Scene(), []);
  const target = useMemo(() => new WebGLRenderTarget(1, 1, { samples: MSAA_SAMPLES }), []);
  const material = useMemo(() => screenSpaceMaterial(target.texture), [target]);
  useEffect(
    () => () => {
      target.dispose();
      material.dispose();
    },
    [target, material],
  );

  useFrameStep("root", PORTAL_DRAW_ORDER, ({ gl, camera }) => {
    const mesh = meshRef.current;
    if (!mesh) return;
    mesh.updateWorldMatrix(true, false);
    camera.updateMatrixWorld();
    if (!isOnScreen(mesh, camera)) return;
    gl.getDrawingBufferSize(bufferSize);
    if (target.width !== bufferSize.x || target.height !== bufferSize.y) target.setSize(bufferSize.x, bufferSize.y);
    material.uniforms.resolution.value.copy(bufferSize);
    mesh.matrixWorld.decompose(portalScene.position, portalScene.quaternion, portalScene.scale);
    const previousTarget = gl.getRenderTarget();
    gl.setRenderTarget(target);
    gl.render(portalScene, camera);
    gl.setRenderTarget(previousTarget);
  });

  return (
    <>
      <mesh ref={meshRef} castShadow renderOrder={renderOrder} material={material} raycast={noRaycast}>
        <RoundedRectGeometry width={width} height={height} radius={radius} />
      </mesh>
      {createPortal(children, portalScene)}
    </>
  );
}
