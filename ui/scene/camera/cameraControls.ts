import { Vector3 } from "three";
import {
  resetWindowsActive,
  setCameraAnimationEnabled,
  setFullScreenWindow,
  setIsMoving,
  setRaycastWorkspaceKey,
  setSpeedFactorCamera,
  updateParams,
  type RootState,
  type AppStore,
  type Vec3,
  type WindowRecord,
} from "../../store";
import { enterPortal, returnThroughPortal } from "../portal/portalSwitch";
import type { SceneInput } from "../input/sceneInput";
import { glideShare } from "../reducedMotion";
import { panTarget } from "./math/pan";
import { depthStep, MAX_CAMERA_Z } from "./math/depthStep";
import { cameraFrameStep } from "./math/frameStep";
import {
  HOME_CAMERA_POSITION,
  currentCameraPosition,
  placementFromSaved,
  placementOnReturn,
  saveIntoSlot,
  type Placement,
} from "./math/savedPositions";

const FULL_SCREEN_RELEASE_MS = 100;

const cameraMove = (value: string) => setIsMoving({ type: "camera", value });

/** What the camera reads of the page's mouse buttons. */
type Presses = Pick<SceneInput, "pressed" | "pressChanges">;

/** What a placement after a workspace switch answers to: each trip through a portal is a new value. */
type SwitchState = RootState["windows3d"]["travel"];

/**
 * The camera's movement: wheel pans, pinch depth steps with their per-frame glide, saved
 * positions per workspace, and the placement after a switch. Owns its own state; the store holds
 * only what other parts of the scene read.
 */
export class CameraControls {
  /**
   * The camera's own word on the buttons, which stands until the page's next press or release:
   * held while the start placement settles, and let go by a backward step out of a raycast window.
   */
  private heldByCamera: { held: boolean; atPressChange: number };
  /** The depth the glide moves the camera toward. */
  zoomTarget: number;
  private readonly previous = new Vector3();
  private seenFrame = false;
  /** The switch state the camera was last placed for (compared, so that a repeated call never counts as a switch). */
  private placedFor: SwitchState;

  constructor(
    private readonly store: AppStore,
    readonly camera: { position: Vector3 },
    private readonly presses: Presses,
    /** Asks the scene to draw: the camera is not in the store, so moving it alone draws nothing. */
    private readonly requestFrame: () => void = () => {},
  ) {
    this.zoomTarget = store.getState().navigation.cameraTargetPosition.z;
    this.placedFor = store.getState().windows3d.travel;
    this.heldByCamera = { held: true, atPressChange: presses.pressChanges };
  }

  /** A mouse button is held in the page, or the camera holds still as if one were. */
  get pointerHeld(): boolean {
    const { held, atPressChange } = this.heldByCamera;
    return atPressChange === this.presses.pressChanges ? held : this.presses.pressed;
  }

  /** Holds still as if a button were held (while the start placement settles), until the next press or release. */
  holdStill(): void {
    this.heldByCamera = { held: true, atPressChange: this.presses.pressChanges };
  }

  /** Moves again as if no button were held, until the next press. */
  letGo(): void {
    this.heldByCamera = { held: false, atPressChange: this.presses.pressChanges };
  }

  place(p: Vec3): void {
    this.camera.position.set(p.x, p.y, p.z);
    this.requestFrame();
  }

  /** A saved placement: moves there and says which kind it was on the console. */
  placeAt(placement: Placement): void {
    this.place(placement.position);
    console.log(placement.consoleLine);
  }

  /** A wheel scroll without the Control flag: moves the camera across the view at once. */
  pan(dx: number, dy: number): void {
    const s = this.store.getState();
    if (this.pointerHeld || s.windows3d.navBlocked) return;
    const target = panTarget(this.camera.position, dx, dy, s.settings.params, s.navigation);
    if (s.navigation.isCameraMove !== "sideways") this.store.dispatch(cameraMove("sideways"));
    this.camera.position.x = target.x;
    this.camera.position.y = target.y;
    this.requestFrame();
  }

  /** A pinch step (wheel with the Control flag): sets a new zoom target, and may leave the workspace. */
  stepDepth(dy: number): void {
    const { store, camera } = this;
    console.log("Camera Z Position: " + camera.position.z);
    const s = store.getState();
    const step = depthStep({
      camera: camera.position,
      dy,
      workspaces: s.windows3d.workspaces,
      activeWS: s.windows3d.activeWS,
      raycastWorkspaceKey: s.windows3d.raycastWindowWorkspaceKey,
      cameraNavSpeedZ: s.settings.params.cameraNavSpeed.z,
      invertedZ: s.settings.params.InvertedZAxis,
      unitScale: s.windows3d.unitScale,
    });
    if (!step) return;
    this.moveInDepth(step.forward, step.exit, step.newZ);
  }

  /**
   * Leaves a workspace entered through a portal, as a backward step past its entrance does: the
   * camera reappears before the portal and glides back to the farthest depth.
   */
  goBack(): void {
    if (this.store.getState().windows3d.activeWS === 0) return;
    this.moveInDepth(false, true, MAX_CAMERA_Z);
  }

  /**
   * Backs out `out` times, then goes in through `portals` in order: each trip as walking through it
   * makes it, the camera placed and the workspace left keeping its slot before the next trip starts.
   * The trips end where the walk would, the camera gliding back from the last portal left as it does.
   */
  walk(out: number, portals: readonly WindowRecord[]): void {
    for (let i = 0; i < out; i++) {
      this.goBack();
      this.placeOnSwitch();
    }
    for (const portal of portals) {
      if (!this.store.dispatch(enterPortal(portal))) return;
      this.placeOnSwitch();
    }
  }

  /** A depth step's effects once its new depth is known. */
  private moveInDepth(forward: boolean, exit: boolean, newZ: number): void {
    const { store } = this;
    const { dispatch } = store;
    const s = store.getState();
    dispatch(setCameraAnimationEnabled(true));
    if (forward) {
      dispatch(cameraMove("forward"));
    } else {
      if (s.windows3d.raycastWindowWorkspaceKey !== -1) {
        dispatch(setRaycastWorkspaceKey(-1));
        this.letGo();
      }
      dispatch(setSpeedFactorCamera(1));
      dispatch(cameraMove("backward"));
      setTimeout(() => dispatch(setFullScreenWindow(false)), FULL_SCREEN_RELEASE_MS);
      if (exit) dispatch(returnThroughPortal());
    }
    if (store.getState().windows3d.windowActivated) dispatch(resetWindowsActive());
    this.zoomTarget = newZ;
    this.requestFrame();
  }

  /**
   * Shows the view from `target`: across the view at once, as a pan does, and in depth through the
   * glide, as a pinch does. A pan's block for an active window does not apply: the keyboard frames
   * the focused window, which is the active one.
   */
  showFrom(target: Vec3): void {
    const { position } = this.camera;
    if (position.x !== target.x || position.y !== target.y) {
      if (this.store.getState().navigation.isCameraMove !== "sideways") this.store.dispatch(cameraMove("sideways"));
      position.x = target.x;
      position.y = target.y;
    }
    this.store.dispatch(setCameraAnimationEnabled(true));
    this.zoomTarget = target.z;
    this.requestFrame();
  }

  /**
   * The first of the frame's steps: publish standing still, then glide toward the zoom target.
   * Needs further frames while the glide runs, and while a published movement waits for the
   * frame that sees the camera stand still. `dt` is the seconds the frame stands for.
   */
  frame(dt: number): boolean {
    const s = this.store.getState();
    const { position } = this.camera;
    const result = cameraFrameStep({
      position,
      previous: this.seenFrame ? this.previous : null,
      zoomTarget: this.zoomTarget,
      animationEnabled: s.navigation.isCameraAnimationEnabled,
      zoomInertia: glideShare(s.settings.params.zoomInertiaValue),
      pointerHeld: this.pointerHeld,
      dt,
    });
    const moving = s.navigation.isCameraMove !== "none";
    if (result.stoodStill && moving) this.store.dispatch(cameraMove("none"));
    this.previous.copy(position);
    this.seenFrame = true;
    position.z = result.z;
    if (result.stopAnimation) this.store.dispatch(setCameraAnimationEnabled(false));
    return result.gliding || (moving && !result.stoodStill);
  }

  /** Stores the camera into the saved-position slot of a workspace. */
  save(slot: number, resetDepth: boolean): void {
    const saved = saveIntoSlot(this.store.getState().settings.params.cameraSavedPositions, slot, this.camera.position, resetDepth);
    if (saved.appended) console.log("ADD CAMERA SAVED POSITIONS");
    this.store.dispatch(updateParams({ cameraSavedPositions: saved.list }));
  }

  /** Stores where the launcher opens the next window. */
  writeCurrentPosition(): void {
    const position = currentCameraPosition(this.camera.position, this.store.getState().windows3d.activeWS);
    this.store.dispatch(updateParams({ currentCameraPosition: position }));
  }

  /**
   * Back to the start: the workspace left keeps where the camera stood, as on any switch; `resetStore`
   * then resets the slices, and the camera stands at the start position whichever workspace that
   * leaves active. The reset is no switch to place for: that would move the camera on to a saved slot.
   */
  goHome(resetStore: () => void): void {
    this.save(this.store.getState().windows3d.activeWS, true);
    resetStore();
    this.placedFor = this.store.getState().windows3d.travel;
    this.place(HOME_CAMERA_POSITION);
  }

  /** Places the camera after a trip through a portal it has not been placed for yet. */
  placeOnSwitch(): void {
    const travel = this.store.getState().windows3d.travel;
    if (travel === this.placedFor) return;
    this.placedFor = travel;
    if (travel) this.placeAfterSwitch(travel);
  }

  /** After the active workspace changed: save the one left, then place the camera in the new one. */
  private placeAfterSwitch(travel: NonNullable<SwitchState>): void {
    const s = this.store.getState().windows3d;
    if (travel.way === "out") {
      this.save(travel.from, false);
      const spot = placementOnReturn(s.workspaces[s.activeWS]?.windows ?? [], travel.portalKey);
      if (spot) this.place(spot);
      return;
    }
    const savedBefore = this.store.getState().settings.params.cameraSavedPositions;
    this.save(travel.from, true);
    this.placeAt(placementFromSaved(savedBefore, s.activeWS));
  }
}
