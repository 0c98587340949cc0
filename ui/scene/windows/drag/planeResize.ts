import { Vector3, type Object3D, type PerspectiveCamera } from "three";
import {
  layoutStepBegun,
  layoutStepEnded,
  setNavBlocked,
  setWindowResize,
  windowResized,
  type AppStore,
  type WindowId,
} from "../../../store";
import type { SceneInput } from "../../input/sceneInput";
import type { PixelSize } from "../../../store/windowSizes";
import { evenPixels } from "../../evenPixels";
import { projectPointer } from "./dragMath";
import { edgePointer, frameOf, resizeStep, type Handle, type ResizeState } from "./resize";

/** The window a resize changes, handed in again as the plane renders. */
export interface ResizeTarget {
  windowId: WindowId;
  /** Depth of the window's plane (the record's z). */
  depth: number;
  size: PixelSize;
  /** Writes the anchor's position into the record once a resize that moved it ends. */
  writeAnchorPosition(): void;
}

interface Active {
  handle: Handle;
  state: ResizeState;
  /** Unsubscribes from the scene's input: a window listens to the pointer only while it is resized. */
  stop: () => void;
}

const hit = new Vector3();

/**
 * A resize of one window from one of its handles, from the press on the handle to the release
 * anywhere on the page: the pointer, read from the scene's input, projected onto the window's
 * depth plane, becomes the new pixel size and the anchor's place. The anchor moves directly
 * meanwhile; the record catches up at the release.
 */
export class PlaneResize {
  private active: Active | null = null;

  constructor(
    private readonly store: AppStore,
    private readonly camera: PerspectiveCamera,
    /** The canvas, whose box the pointer is measured in. */
    private readonly canvas: Element,
    private readonly input: SceneInput,
    private readonly anchor: () => Object3D | null,
    /** The anchor is moved outside the store: the scene must be asked to draw it. */
    private readonly requestFrame: () => void,
    public target: ResizeTarget,
  ) {}

  /** A press on a handle: the resize follows the pointer until the release anywhere on the page. */
  press(handle: Handle): void {
    if (!this.begin(handle, this.target.size)) return;
    const stops = [this.input.onMove(this.move), this.input.onRelease(this.release)];
    this.active!.stop = () => stops.forEach((stop) => stop());
  }

  /**
   * A key moves the right edge by `dw` and the bottom edge by `dh` whole pixels, each as a press,
   * one step and a release on that handle would.
   */
  keyResize(dw: number, dh: number): void {
    // A handle held by the pointer keeps the window.
    if (this.active) return;
    // The size the first edge leaves is the second's start: the plane has not rendered it yet.
    let size = this.target.size;
    for (const [handle, px] of [["right", dw], ["bottom", dh]] as const) {
      if (px === 0) continue;
      const state = this.begin(handle, size);
      if (!state) return;
      size = state;
      const unitScale = this.store.getState().windows3d.unitScale;
      this.stepTo(edgePointer(handle, frameOf(state, unitScale), px / unitScale));
      this.release();
    }
  }

  /** One resize, by pointer or by key, begins here; it blocks panning and the glide home until it ends. */
  private begin(handle: Handle, { width, height }: PixelSize): ResizeState | null {
    const object = this.anchor();
    if (!object) return null;
    this.active?.stop();
    const state = { width, height, anchorX: object.position.x, anchorY: object.position.y };
    this.active = { handle, state, stop: () => {} };
    // One step of the layout from here to the release. The record's size may lag behind the drawn
    // one (a window drawn at the page's size): the step starts from the size drawn, so that an undo
    // gives back that size.
    if (!this.store.getState().navigation.isFullScreenWindow) {
      this.store.dispatch(windowResized({ id: this.target.windowId, size: { width, height }, ended: true }));
    }
    this.store.dispatch(layoutStepBegun());
    this.store.dispatch(setNavBlocked(true));
    this.store.dispatch(setWindowResize(true));
    return state;
  }

  /**
   * The plane goes away: a resize under way ends with it, or panning and the glide home would stay
   * off for good; its window is gone, so nothing is written to it.
   */
  dispose(): void {
    if (this.end()) this.releaseFlags();
  }

  /** Stops listening; the resize that was under way, if any. */
  private end(): Active | null {
    const active = this.active;
    active?.stop();
    this.active = null;
    return active;
  }

  private releaseFlags(): void {
    this.store.dispatch(setNavBlocked(false));
    this.store.dispatch(setWindowResize(false));
    this.store.dispatch(layoutStepEnded());
  }

  /** The size drawn now becomes the window's recorded size. */
  private writeBack({ state }: Active): void {
    if (this.store.getState().navigation.isFullScreenWindow) return;
    this.store.dispatch(windowResized({ id: this.target.windowId, size: evenPixels({ width: state.width, height: state.height }), ended: true }));
  }

  private readonly move = (): void => {
    const { active, input, target } = this;
    if (!active || !input.pointer) return;
    const rect = this.canvas.getBoundingClientRect();
    const p = projectPointer(input.pointer.x - rect.left, input.pointer.y - rect.top, rect, this.camera, target.depth, hit);
    if (p) this.stepTo({ x: p.x - active.state.anchorX, y: p.y - active.state.anchorY });
  };

  /** One step of the resize under way to `local`, the pointer's place relative to the anchor at the start. */
  private stepTo(local: { x: number; y: number }): void {
    const { active, store, target } = this;
    const object = this.anchor();
    if (!active || !object) return;
    const { state, handle } = active;
    const s = store.getState();
    const unitScale = s.windows3d.unitScale;
    resizeStep(state, {
      handle,
      local,
      frame: frameOf(state, unitScale),
      unitScale,
      minBoundY: s.navigation.minBoundY,
    });
    store.dispatch(windowResized({ id: target.windowId, size: evenPixels({ width: state.width, height: state.height }), ended: false }));
    object.position.x = state.anchorX;
    object.position.y = state.anchorY;
    this.requestFrame();
  }

  private readonly release = (): void => {
    const active = this.end();
    if (!active) return;
    this.writeBack(active);
    this.releaseFlags();
    // A pull on the bottom edge never moves the window's top.
    if (active.handle !== "bottom") this.target.writeAnchorPosition();
  };
}
