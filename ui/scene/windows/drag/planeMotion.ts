import { Box3, Vector3, type Object3D, type PerspectiveCamera } from "three";
import {
  layoutStepBegun,
  layoutStepEnded,
  moveWindow,
  saveWindow,
  selectActiveWorkspace,
  selectWindowById,
  windowActivated,
  setIsMoving,
  setNavBlocked,
} from "../../../store";
import type { AppStore, WindowRecord } from "../../../store";
import type { SceneInput } from "../../input/sceneInput";
import { viewFrustum } from "../../camera/viewFrustum";
import { edgeScroll, inEdgeBand, type EdgeScroll, type PlanePointer } from "../effects/edgeScroll";
import { keepInView } from "../effects/keepInView";
import { glideHome, HOME_RATE, repel, type Repel } from "../effects/magnetism";
import { glideShare } from "../../reducedMotion";
import { newSticky, stickAcross, stickDepth, type SnapSize } from "../effects/sticking";
import { claimRaycastWindow, forwardCheck } from "../planeChecks";
import { clampAcross, clampDepth, depthDragZ, projectPointer } from "./dragMath";
import { TITLE_BAR_UNITS } from "../titleBar";

/** One event of a title-bar drag, in page pixels. */
export interface DragEvent {
  x: number;
  y: number;
  /** Vertical movement since the previous event of the drag. */
  dy: number;
  /** The press that starts the drag. */
  first: boolean;
  /** The button is still down (false on the release). */
  down: boolean;
  /** Control is held as this event arrives: the drag moves the window in depth. */
  control: boolean;
}

const windowMove = (value: string) => setIsMoving({ type: "window", value });
const viewport = () => ({ width: window.innerWidth, height: window.innerHeight });

const projected = new Vector3();
const probe = new Vector3();
const bounds = new Box3();
const boundsSize = new Vector3();

/**
 * Everything that moves one window plane: its drags across the view and in depth, and its share of
 * each frame (forward check, magnetic repulsion, edge scrolling, glide home). Owns the pointer of
 * its own drag, the grab offset, snap state and effect flags; the page pointer it reads from the
 * scene's input; the record and sizes are handed in as they change.
 */
export class PlaneMotion {
  record: WindowRecord;
  /** Body height in scene units (pixel height / unitScale). */
  bodyHeight = 0;
  snap: SnapSize;
  lastCameraMove = "none";
  /** The pointer of a drag of this window's title bar, from its press to its release. */
  private dragPointer: PlanePointer | null = null;
  private readonly pagePointer: PlanePointer = { x: 0, y: 0, fromDrag: false };
  private readonly grab = { dx: 0, dy: 0 };
  /** Stands in for the pointer while keys move the window. */
  private readonly keyPointer = { x: 0, y: 0 };
  private readonly sticky = newSticky();
  private readonly repelState: Repel = { flag: false };
  private readonly edge: EdgeScroll = { flag: false, shiftX: 0, shiftY: 0, moved: false };

  constructor(
    private readonly store: AppStore,
    private readonly camera: PerspectiveCamera,
    private readonly anchor: () => Object3D | null,
    private readonly input: SceneInput,
    record: WindowRecord,
  ) {
    this.record = record;
    this.snap = { width: record.args[0], height: record.args[1] + TITLE_BAR_UNITS };
  }

  get edgeScrolling(): boolean {
    return this.edge.flag;
  }

  /**
   * The pointer this plane's edge scrolling follows: its own drag's, else the page pointer while no
   * window moves (a window being moved scrolls for itself); none once the pointer has left the page.
   */
  private pointer(isWindowMove: string): PlanePointer | null {
    if (this.dragPointer) return this.dragPointer;
    const page = this.input.pointer;
    if (!page || isWindowMove !== "none") return null;
    this.pagePointer.x = page.x;
    this.pagePointer.y = page.y;
    return this.pagePointer;
  }

  /** A drag, from its press to its release, is one step of the layout however many moves it makes. */
  drag(event: DragEvent): void {
    if (event.first) this.store.dispatch(layoutStepBegun());
    if (event.control) this.dragInDepth(event);
    else this.dragAcross(event);
    if (!event.down) this.store.dispatch(layoutStepEnded());
  }

  private project(x: number, y: number, z: number): Vector3 | null {
    return projectPointer(x, y, viewport(), this.camera, z, projected);
  }

  private dragAcross(event: DragEvent): void {
    const { dispatch } = this.store;
    const record = this.record;
    this.dragPointer = { x: event.x, y: event.y, fromDrag: true };
    dispatch(windowActivated(record.id));
    if (event.first) {
      const p = this.project(event.x, event.y, record.position.z);
      if (p) {
        this.grab.dx = p.x - record.position.x;
        this.grab.dy = p.y - record.position.y;
      }
      dispatch(setNavBlocked(true));
      dispatch(windowMove("sideways"));
      return;
    }
    const size = viewport();
    if (inEdgeBand(event.x, event.y, size.width, size.height)) {
      // Edge scrolling moves the window from here on; a release here keeps the block and saves nothing.
      if (!event.down) {
        dispatch(windowMove("none"));
        this.dragPointer = null;
      }
      return;
    }
    this.edge.flag = false;
    const p = this.project(event.x, event.y, record.position.z);
    if (p) this.placeAcross(event, p);
    if (!event.down) {
      dispatch(saveWindow(this.record));
      dispatch(setNavBlocked(false));
      dispatch(windowMove("none"));
      this.dragPointer = null;
    }
  }

  /**
   * Where the pointer takes the window across the view: snapped to a neighbour, held within the
   * walls, written into the active window's record.
   */
  private placeAcross(pointer: { x: number; y: number }, projected: { x: number; y: number }): void {
    const state = this.store.getState();
    const workspace = selectActiveWorkspace(state);
    const stuck = stickAcross({
      sticky: this.sticky,
      dragged: this.record,
      snap: this.snap,
      windows: workspace.windows,
      allow: state.settings.params.stickyWindows,
      pointer,
      projected,
      grab: this.grab,
      edgeScrolling: this.edge.flag,
      now: performance.now(),
    });
    const clamped = clampAcross(stuck, state.navigation, this.bodyHeight);
    const target = workspace.windows.find((w) => w.id === workspace.activeWindowId);
    if (target) this.store.dispatch(moveWindow(target.id, { x: clamped.x, y: clamped.y, z: target.position.z }));
  }

  /**
   * A key's move across the view by (dx, dy) units: the drag's path from press to release. A key has
   * no pointer, so one moves with the window, in pixels at the windows' scale, and a snap lets go
   * after as many pixels of key moves as of a drag.
   */
  keyMoveAcross(dx: number, dy: number): void {
    const { dispatch, getState } = this.store;
    dispatch(layoutStepBegun());
    const unitScale = getState().windows3d.unitScale;
    this.keyPointer.x += dx * unitScale;
    this.keyPointer.y -= dy * unitScale;
    dispatch(windowActivated(this.record.id));
    this.grab.dx = 0;
    this.grab.dy = 0;
    const { x, y } = (selectWindowById(getState(), this.record.id) ?? this.record).position;
    this.placeAcross(this.keyPointer, { x: x + dx, y: y + dy });
    this.saveAsStored();
    dispatch(layoutStepEnded());
  }

  /** A key's move in depth by `dz` units: the depth drag's walls, keeping in view and sticking. */
  keyMoveDepth(dz: number): void {
    const state = this.store.getState();
    const target = selectWindowById(state, this.record.id);
    if (!target) return;
    this.keyPointer.y += dz * state.windows3d.unitScale;
    this.store.dispatch(layoutStepBegun());
    this.placeInDepth(target, clampDepth(target.position.z + dz, state.navigation.minBoundZ, this.camera.position.z), this.keyPointer.y);
    this.store.dispatch(layoutStepEnded());
  }

  /** Keeps the window's remembered entry in step with its record as the store now holds it. */
  private saveAsStored(): void {
    const current = selectWindowById(this.store.getState(), this.record.id);
    if (current) this.store.dispatch(saveWindow(current));
  }

  private dragInDepth(event: DragEvent): void {
    const { dispatch, getState } = this.store;
    if (getState().navigation.isWindowMove === "none") {
      if (event.dy > 0) dispatch(windowMove("backward"));
      else if (event.dy < 0) dispatch(windowMove("forward"));
    }
    const anchor = this.anchor();
    if (anchor) dispatch(forwardCheck(this.camera, anchor, this.record));
    const state = getState();
    // The window whose title bar is dragged: the press that starts any drag releases the active
    // window (a mouse-down in the scene does), so the active one would never be there to move.
    const target = selectWindowById(state, this.record.id);
    if (!target) return;
    const z = depthDragZ(target.position.z, event.dy, state.navigation.minBoundZ, this.camera.position.z);
    this.placeInDepth(target, z, event.y);
  }

  /** The window at depth `z`, kept in view and snapped to a neighbour's depth, written into its record. */
  private placeInDepth(target: WindowRecord, z: number, pointerY: number): void {
    const state = this.store.getState();
    const { halfWidth, height } = this.extent();
    const frustum = viewFrustum(this.camera);
    const inView = (x: number, y: number, pz: number) => frustum.containsPoint(probe.set(x, y, pz));
    const kept = keepInView(target.position.x, target.position.y, z, halfWidth, height, inView);
    const windows = selectActiveWorkspace(state).windows;
    kept.z = stickDepth(this.sticky, target, windows, kept.z, pointerY, state.settings.params.stickyWindows);
    this.store.dispatch(moveWindow(target.id, kept));
  }

  /** Half the width and the height of everything the plane draws, from its anchor down. */
  private extent(): { halfWidth: number; height: number } {
    const anchor = this.anchor();
    if (!anchor) return { halfWidth: this.snap.width / 2, height: this.snap.height };
    bounds.setFromObject(anchor).getSize(boundsSize);
    return { halfWidth: boundsSize.x / 2, height: boundsSize.y };
  }

  /**
   * The plane's share of a frame of `dt` seconds, after the camera's: returns whether it needs
   * another frame (a window on its way home, the camera scrolling at the page edge, a push in progress).
   */
  frame(sayFactor: (factor: number) => void, dt: number): boolean {
    const anchor = this.anchor();
    const state = this.store.getState();
    if (!anchor || state.windows3d.portalActivated) return false;
    const { dispatch } = this.store;
    const camera = this.camera.position;
    const params = state.settings.params;
    let more = false;
    if (this.lastCameraMove === "forward") {
      // The aim is checked in every frame of a forward move: a glide may cross several windows' lines of
      // sight between two renders of the plane.
      dispatch(claimRaycastWindow(this.camera, anchor, this.record));
      dispatch(forwardCheck(this.camera, anchor, this.record, sayFactor));
    }
    if (!this.dragPointer && state.navigation.isCameraMove !== "none" && this.lastCameraMove !== "forward") {
      more = repel(this.repelState, camera, anchor.position, this.lastCameraMove, params.mrDistances, dt) || more;
    }
    const pointer = this.pointer(state.navigation.isWindowMove);
    // Nothing may scroll on a pointer that is gone.
    if (!pointer) this.edge.flag = false;
    else if (!state.windows3d.windowResize) {
      const workspace = selectActiveWorkspace(state);
      const active = workspace.windows.find((w) => w.id === workspace.activeWindowId);
      const moved = edgeScroll(pointer, viewport(), camera, state.navigation, params.speedMoveOffScreen, active?.position.y ?? null, dt, this.edge);
      if (moved.moved) {
        more = true;
        const shifted = moved.shiftX !== 0 || moved.shiftY !== 0;
        if (shifted && pointer.fromDrag && active && active.id === this.record.id) {
          const { x, y, z } = active.position;
          const position = { x: x + moved.shiftX, y: y + moved.shiftY, z };
          dispatch(moveWindow(active.id, position));
        }
      }
    }
    if (!state.windows3d.windowResize) {
      more = glideHome(camera, anchor.position, this.record.position, params.mrDistances.z, dt, glideShare(HOME_RATE)) || more;
    }
    return more;
  }
}
