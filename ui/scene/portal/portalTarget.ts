import { WebGLRenderTarget } from "three";

/** Portal views are drawn multisampled, like the canvas's own antialiasing. */
export const PORTAL_SAMPLES = 8;

export interface ScissorRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/**
 * The drawing-buffer rectangle (origin bottom left, as the GPU counts) that holds the screen
 * box between two corners in normalised device coordinates, grown by a pixel against rounding
 * and clipped to the buffer. Empty (zero size) when the box lies outside the buffer.
 */
export function scissorOf(
  min: { x: number; y: number },
  max: { x: number; y: number },
  bufferWidth: number,
  bufferHeight: number,
  into: ScissorRect,
): ScissorRect {
  const left = Math.max(0, Math.floor(((min.x + 1) / 2) * bufferWidth) - 1);
  const bottom = Math.max(0, Math.floor(((min.y + 1) / 2) * bufferHeight) - 1);
  const right = Math.min(bufferWidth, Math.ceil(((max.x + 1) / 2) * bufferWidth) + 1);
  const top = Math.min(bufferHeight, Math.ceil(((max.y + 1) / 2) * bufferHeight) + 1);
  into.x = left;
  into.y = bottom;
  into.width = Math.max(0, right - left);
  into.height = Math.max(0, top - bottom);
  return into;
}

/** GPU bytes of a multisampled colour and depth buffer plus the single-sampled image they resolve into. */
export const portalTargetBytes = (width: number, height: number, samples = PORTAL_SAMPLES) =>
  width * height * (4 * samples + 4 * samples + 4);

/**
 * The one off-screen image every portal draws into. Each portal's view shows only the pixels at
 * its own place on screen, so portals share the image, each drawing within its own rectangle; the
 * image exists only while some portal is on screen, so GPU memory never grows with the number of
 * portals, and is nothing while none is seen.
 */
export class SharedPortalTarget {
  private target: WebGLRenderTarget | null = null;

  constructor(
    private readonly create: (width: number, height: number) => WebGLRenderTarget = (w, h) =>
      new WebGLRenderTarget(w, h, { samples: PORTAL_SAMPLES }),
  ) {}

  /** The image at the drawing buffer's size; made on first use, resized when the canvas is. */
  acquire(width: number, height: number): WebGLRenderTarget {
    if (!this.target) this.target = this.create(width, height);
    else if (this.target.width !== width || this.target.height !== height) this.target.setSize(width, height);
    return this.target;
  }

  release(): void {
    this.target?.dispose();
    this.target = null;
  }

  get bytes(): number {
    return this.target ? portalTargetBytes(this.target.width, this.target.height, this.target.samples) : 0;
  }
}
