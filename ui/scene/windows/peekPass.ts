import { Easing, Group as TweenGroup, Tween } from "@tweenjs/tween.js";
import { Box3, Vector3, type Camera, type Object3D } from "three";
import { selectActiveWorkspace, setWindowsUnlessFullScreen, type AppStore, type WindowId } from "../../store";
import { viewFrustum } from "../camera/viewFrustum";
import { prefersReducedMotion } from "../reducedMotion";
import { PEEK_TWEEN_S, PeekClock, peekLifts, type PeekRect } from "./effects/peeking";

/** The first window of this name never peeks and never makes another window peek. */
const NEVER_PEEKS = "settings";
/**
 * A booked check waits at least this long: the frame after the last one of a motion, by when the store
 * says nothing moves. Otherwise it waits until the interval since the last check has passed.
 */
const CHECK_AFTER_MIN_MS = 20;

interface DrawnScene {
  camera: Camera;
  canvas: { width: number; height: number };
  planes: readonly Object3D[];
}

const box = new Box3();
const corner = new Vector3();

const seconds = () => performance.now() / 1000;

/**
 * Peeking for the windows root. Checks run at most every half second and lift only while nothing
 * moves. In a frame a check runs when it is due; since no frames come while nothing moves, every
 * frame that is not an empty check itself books a check for when the next one may run. A booked
 * check runs between frames, on the scene as the last frame left it (anything that moved it since
 * drew a frame, which books again), and asks for frames only when it lifts: the end of a motion
 * draws nothing more for an empty check. Lifts are tweened, and ask for frames until they land.
 */
export class PeekPass {
  private readonly clock = new PeekClock();
  private readonly tweens = new TweenGroup();
  private timer: ReturnType<typeof setTimeout> | undefined;
  /** Lifts landed in this frame, written to the store together. */
  private readonly landed = new Map<WindowId, number>();
  /** What the last frame drew; a booked check looks at it. */
  private drawn: DrawnScene | undefined;

  constructor(
    private readonly store: AppStore,
    private readonly requestFrame: () => void,
    /** Seconds on the scene's clock. */
    private readonly now: () => number = seconds,
  ) {}

  /** `planes` holds one scene object per window, in list order (the plane's group, its anchor first). */
  frame(camera: Camera, canvas: { width: number; height: number }, planes: readonly Object3D[]): boolean {
    this.drawn = { camera, canvas, planes };
    const now = this.now();
    const lifts = this.checkIfDue(now);
    // Not preserved: a landed lift leaves the group, so an empty group means nothing is lifting.
    this.tweens.update(now * 1000, false);
    this.writeLanded();
    const lifting = this.tweens.getAll().length > 0;
    // Switched off, no check is owed: switching it on again changes the store, which draws a frame.
    if (!this.enabled()) clearTimeout(this.timer);
    else if (lifts !== 0 || lifting) this.bookCheck(now);
    return lifting;
  }

  dispose(): void {
    clearTimeout(this.timer);
    this.tweens.removeAll();
  }

  private enabled(): boolean {
    return this.store.getState().settings.params.isWindowPeekingEnabled;
  }

  private bookCheck(now: number): void {
    clearTimeout(this.timer);
    // Whole milliseconds, rounded up: a timer drops the fraction and would come before the check is due.
    const wait = Math.max(CHECK_AFTER_MIN_MS, Math.ceil(this.clock.untilDue(now) * 1000));
    this.timer = setTimeout(() => this.bookedCheck(), wait);
  }

  private bookedCheck(): void {
    const now = this.now();
    if (!this.clock.due(now)) return this.bookCheck(now);
    // Something still moving draws frames of its own, and they book the next check.
    if (this.checkIfDue(now)) this.requestFrame();
  }

  /** Runs a check when one may: peeking on, nothing moving and the interval passed. The lifts it began, or null. */
  private checkIfDue(now: number): number | null {
    const s = this.store.getState();
    const still = s.navigation.isWindowMove === "none" && s.navigation.isCameraMove === "none" && !s.windows3d.portalActivated;
    if (!this.drawn || !still || !this.enabled() || !this.clock.due(now)) return null;
    this.clock.ran(now);
    return this.check(now, this.drawn);
  }

  /** One pass; returns the number of lifts begun. */
  private check(now: number, { camera, canvas, planes }: DrawnScene): number {
    const s = this.store.getState();
    const windows = selectActiveWorkspace(s).windows;
    const excluded = windows.findIndex((w) => w.name === NEVER_PEEKS);
    const frustum = viewFrustum(camera);
    const rects: (PeekRect | null)[] = [];
    const anchors = new Map<number, Object3D>();
    planes.forEach((plane, i) => {
      const anchor = plane.children[0];
      if (i === excluded || !anchor || i >= windows.length) return;
      anchors.set(i, anchor);
      rects.push(frustum.intersectsObject(anchor) ? this.rect(plane, anchor, camera, canvas, i) : null);
    });
    const { coefficientWindowPeeking, differenceBetweenWindowPeeking } = s.settings.params;
    const lifts = peekLifts(rects, coefficientWindowPeeking, differenceBetweenWindowPeeking);
    for (const { windowId, lift } of lifts) {
      const anchor = anchors.get(windowId)!;
      // A lift lands by the window's id: the list may change while it rises.
      const id = windows[windowId].id;
      new Tween(anchor.position, this.tweens)
        // A lift of no duration lands at the tweens' next update, in this same frame.
        .to({ y: anchor.position.y + lift }, prefersReducedMotion() ? 0 : PEEK_TWEEN_S * 1000)
        .easing(Easing.Quadratic.Out)
        .onComplete(() => this.landed.set(id, (this.landed.get(id) ?? 0) + lift))
        .start(now * 1000);
    }
    return lifts.length;
  }

  /** Adds the landed lifts to the records as they are now, in one write, so lifts that end together all stay. */
  private writeLanded(): void {
    if (this.landed.size === 0) return;
    const windows = selectActiveWorkspace(this.store.getState()).windows;
    const lifted = windows.map((w) => {
      const lift = this.landed.get(w.id);
      return lift === undefined ? w : { ...w, position: { ...w.position, y: w.position.y + lift } };
    });
    this.landed.clear();
    this.store.dispatch(setWindowsUnlessFullScreen(lifted));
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
