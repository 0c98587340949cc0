import { Box3, Vector2, Vector3, type Camera, type Mesh, type Object3D, type Scene, type ShaderMaterial, type WebGLRenderer } from "three";
import { viewFrustum } from "../camera/viewFrustum";
import { scissorOf, SharedPortalTarget, type ScissorRect } from "./portalTarget";

/** What the draw needs of one portal: its view rectangle, the scene behind it, and the view's material. */
export interface PortalEntry {
  view: Mesh;
  scene: Scene;
  material: ShaderMaterial;
}

export interface PortalDrawStats {
  portals: number;
  /** Portals drawn in the last frame. */
  onScreen: number;
  /** GPU bytes held for portal images. */
  targetBytes: number;
}

const bufferSize = new Vector2();
const box = new Box3();
const corner = new Vector3();
const screenMin = new Vector2();
const screenMax = new Vector2();
const scissor: ScissorRect = { x: 0, y: 0, width: 0, height: 0 };

function isShown(object: Object3D): boolean {
  // A hidden window is drawn at scale 0 (a singular matrix): nothing of it is on screen.
  if (object.matrixWorld.determinant() === 0) return false;
  for (let o: Object3D | null = object; o; o = o.parent) if (!o.visible) return false;
  return true;
}

/** Far portals first, so that where two overlap on screen the nearer one's scene is what stays. */
export const fartherFirst = (a: PortalEntry, b: PortalEntry) => a.view.matrixWorld.elements[14] - b.view.matrixWorld.elements[14];

/** The screen box of the view rectangle's world bounds, in normalised device coordinates. */
function screenBox(view: Mesh, camera: Camera): void {
  if (!view.geometry.boundingBox) view.geometry.computeBoundingBox();
  box.copy(view.geometry.boundingBox!).applyMatrix4(view.matrixWorld);
  screenMin.set(Infinity, Infinity);
  screenMax.set(-Infinity, -Infinity);
  for (let i = 0; i < 8; i++) {
    corner.set(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z).project(camera);
    screenMin.set(Math.min(screenMin.x, corner.x), Math.min(screenMin.y, corner.y));
    screenMax.set(Math.max(screenMax.x, corner.x), Math.max(screenMax.y, corner.y));
  }
}

/**
 * Draws the scenes of all portals on screen into one shared image before the main draw, each
 * clipped to its own place on screen. Runs as the last per-frame step, so it sees this frame's
 * camera and window positions.
 */
export class PortalDraws {
  private readonly entries: PortalEntry[] = [];
  private readonly visible: PortalEntry[] = [];
  private readonly target = new SharedPortalTarget();

  add(entry: PortalEntry): () => void {
    this.entries.push(entry);
    return () => {
      const i = this.entries.indexOf(entry);
      if (i >= 0) this.entries.splice(i, 1);
    };
  }

  draw(gl: WebGLRenderer, camera: Camera): void {
    const frustum = viewFrustum(camera);
    const visible = this.visible;
    visible.length = 0;
    for (const entry of this.entries) {
      entry.view.updateWorldMatrix(true, false);
      if (isShown(entry.view) && frustum.intersectsObject(entry.view)) visible.push(entry);
    }
    if (visible.length === 0) {
      this.target.release();
      return;
    }
    visible.sort(fartherFirst);
    gl.getDrawingBufferSize(bufferSize);
    const target = this.target.acquire(bufferSize.x, bufferSize.y);
    const previousTarget = gl.getRenderTarget();
    target.scissorTest = true;
    for (const { view, scene, material } of visible) {
      screenBox(view, camera);
      scissorOf(screenMin, screenMax, bufferSize.x, bufferSize.y, scissor);
      if (scissor.width === 0 || scissor.height === 0) continue;
      target.scissor.set(scissor.x, scissor.y, scissor.width, scissor.height);
      material.uniforms.map.value = target.texture;
      material.uniforms.resolution.value.copy(bufferSize);
      view.matrixWorld.decompose(scene.position, scene.quaternion, scene.scale);
      gl.setRenderTarget(target);
      gl.render(scene, camera);
    }
    gl.setRenderTarget(previousTarget);
  }

  stats(): PortalDrawStats {
    return { portals: this.entries.length, onScreen: this.visible.length, targetBytes: this.target.bytes };
  }

  dispose(): void {
    this.target.release();
  }
}
