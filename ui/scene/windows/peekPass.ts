import { Easing, Group as TweenGroup, Tween } from "@tweenjs/tween.js";
import { Box3, Frustum, Vector3, type Camera, type Object3D } from "three";
import { moveWindow, selectActiveWorkspace, type AppStore } from "../../store";
import { setViewFrustum } from "../camera/viewFrustum";
import { prefersReducedMotion } from "../reducedMotion";
import { PEEK_INTERVAL_S, PEEK_TWEEN_S, PeekClock, peekLifts, type PeekRect } from "./effects/peeking";

/** The first window of this name never peeks and never makes another window peek. */
const NEVER_PEEKS = "settings";
/** Asked-for frame that runs a check once motion has ended; a little past the interval so it is due. */
const CHECK_AFTER_MS = PEEK_INTERVAL_S * 1000 + 20;

const frustum = new Frustum();
const box = new Box3();
const corner = new Vector3();

/**
 * Peeking for the windows root. Checks run in frames, at most every half second of scene time, and
 * lift only while nothing moves; since no frames come while nothing moves, every frame that is not
 * an empty check itself books a frame half a second later, so a check still follows the end of any
 * motion. Lifts are tweened, and ask for frames until they land.
 */
export class PeekPass {
  private readonly clock = new PeekClock();
  private readonly tweens = new TweenGroup();
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly store: AppStore,
    private readonly requestFrame: () => void,
  ) {}

  /** `planes` holds one scene object per window, in list order (the plane's group, its anchor first). */
  frame(elapsed: number, camera: Camera, canvas: { width: number; height: number }, planes: readonly Object3D[]): boolean {
    const s = this.store.getState();
    const enabled = s.settings.params.isWindowPeekingEnabled;
    const still = s.navigation.isWindowMove === "none" && s.navigation.isCameraMove === "none" && !s.windows3d.portalActivated;
    let emptyCheck = false;
    if (this.clock.due(elapsed) && still && enabled) emptyCheck = this.check(elapsed, camera, canvas, planes) === 0;
    // Not preserved: a landed lift leaves the group, so an empty group means nothing is lifting.
    this.tweens.update(elapsed * 1000, false);
    const lifting = this.tweens.getAll().length > 0;
    // Switched off, no check is owed: switching it on again changes the store, which draws a frame.
    if (!enabled) clearTimeout(this.timer);
    else if (!emptyCheck || lifting) this.bookCheck();
    return lifting;
  }

  dispose(): void {
    clearTimeout(this.timer);
    this.tweens.removeAll();
  }

  private bookCheck(): void {
    clearTimeout(this.timer);
    this.timer = setTimeout(this.requestFrame, CHECK_AFTER_MS);
  }

  /** One pass; returns the number of lifts begun. */
  private check(elapsed: number, camera: Camera, canvas: { width: number; height: number }, planes: readonly Object3D[]): number {
    const s = this.store.getState();
    const windows = selectActiveWorkspace(s).windows;
    const excluded = windows.findIndex((w) => w.name === NEVER_PEEKS);
    setViewFrustum(frustum, camera);
    const rects: (PeekRect | null)[] = [];
    const anchors: Object3D[] = [];
    planes.forEach((plane, i) => {
      const anchor = plane.children[0];
      if (i === excluded || !anchor || i >= windows.length) return;
      anchors.push(anchor);
      rects.push(frustum.intersectsObject(anchor) ? this.rect(plane, anchor, camera, canvas, i) : null);
    });
    const { coefficientWindowPeeking, differenceBetweenWindowPeeking } = s.settings.params;
    const lifts = peekLifts(rects, coefficientWindowPeeking, differenceBetweenWindowPeeking);
    for (const { windowId, lift } of lifts) {
      const anchor = anchors[rects.findIndex((r) => r?.windowId === windowId)];
      const y = anchor.position.y + lift;
      new Tween(anchor.position, this.tweens)
        // A lift of no duration lands at the tweens' next update, in this same frame.
        .to({ y }, prefersReducedMotion() ? 0 : PEEK_TWEEN_S * 1000)
        .easing(Easing.Quadratic.Out)
        .onComplete(() => this.writeLift(windowId, lift))
        .start(elapsed * 1000);
    }
    return lifts.length;
  }

  /** Adds the lift to the record as it is now, so lifts of one pass that end together all stay. */
  private writeLift(windowId: number, lift: number): void {
    const target = selectActiveWorkspace(this.store.getState()).windows[windowId];
    if (!target) return;
    this.store.dispatch(moveWindow(windowId, { ...target.position, y: target.position.y + lift }));
  }

  private rect(plane: Object3D, anchor: Object3D, camera: Camera, canvas: { width: number; height: number }, windowId: number): PeekRect {
    box.setFromObject(plane);
    const toPixels = (v: Vector3) => {
      corner.copy(v).project(camera);
      return { x: ((corner.x + 1) * canvas.width) / 2, y: ((1 - corner.y) * canvas.height) / 2 };
    };
    const min = toPixels(box.min);
    const max = toPixels(box.max);
    return { windowId, minX: min.x, minY: min.y, maxX: max.x, maxY: max.y, z: anchor.position.z };
  }
}
