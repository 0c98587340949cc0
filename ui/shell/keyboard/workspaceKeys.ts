import type { AppStore, WindowId, WindowRecord } from "../../store";
import { closedWindowReopened, layoutRedone, layoutUndone, resetWindowsActive, selectActiveWorkspace } from "../../store";
import { actualSizeDistance } from "../../scene/camera/math/screenScale";
import { framingPosition } from "../../scene/camera/math/framing";
import { enterPortal } from "../../scene/portal/portalSwitch";
import type { SceneHandles } from "../../scene/sceneHandles";
import { closeWindow } from "../../scene/windows/closeWindow";
import { centreProbeReach } from "../../scene/windows/forwardCheck";
import { readingOrder, screenRect } from "../workspace/readingOrder";
import { openModal } from "../toolbar/ModalGate";
import type { ViewMeasure } from "../toolbar/viewAboveToolbar";
import type { KeyAction } from "./keymap";

/** Framing stops this far beyond the reach of the portal-entry probe, so that showing a portal never enters it. */
const FRAMING_CLEARANCE = 0.5;

/** What the keyboard needs of the page around the scene: where focus goes. */
export interface FocusTargets {
  /** Focuses the readable group of the window with this id; false when it has none (not shown, closed). */
  window(id: WindowId): boolean;
  /** Focuses the workspace itself, no window. */
  workspace(): void;
  /** Focuses the toolbar's first (1) or last (-1) control. */
  toolbar(end: 1 | -1): void;
  /** Moves focus into the window's page or panel, if it has one. */
  into(id: WindowId): void;
  /** The control of the window's title bar with this accessible name, if it has one. */
  titleBarControl(id: WindowId, name: string): HTMLElement | null;
}

/**
 * Runs the workspace's shortcuts through the same controls, store actions and plane paths as the
 * mouse: the wheel's pan and pinch, the camera's go-back, a drag's and a handle's moves, the close
 * action, portal entry, the popup gate.
 */
export class WorkspaceKeys {
  constructor(
    private readonly store: AppStore,
    private readonly scene: SceneHandles,
    private readonly focus: FocusTargets,
    private readonly measureView: () => ViewMeasure,
  ) {}

  /** The shown windows of the active workspace in reading order, by the camera as it stands now. */
  readingOrder(): WindowRecord[] {
    const windows = selectActiveWorkspace(this.store.getState()).windows.filter((w) => w.show);
    const camera = this.scene.camera;
    if (!camera) return windows;
    const view = { fov: camera.view.fov, aspect: camera.view.aspect };
    const ids = readingOrder(
      windows.map((w) => {
        const box = this.scene.planes.get(w.id)?.box();
        return { key: w.id, rect: box ? screenRect(box, camera.view.position, view) : null };
      }),
    );
    return ids.map((id) => windows.find((w) => w.id === id)!);
  }

  /** `focused` is the id of the window whose group has focus, null when the workspace itself has it. */
  run(action: KeyAction, focused: WindowId | null): void {
    const controls = this.scene.camera?.controls;
    const state = this.store.getState();
    const workspace = selectActiveWorkspace(state);
    // Keys that act on one window take the focused one, else the one a click made active.
    const target = focused ?? (state.windows3d.windowActivated ? workspace.activeWindowId : null);
    const record = target === null ? undefined : workspace.windows.find((w) => w.id === target);
    const plane = target === null ? undefined : this.scene.planes.get(target);
    switch (action.kind) {
      case "pan":
        return controls?.pan(action.dx, action.dy);
      case "depth":
        return controls?.stepDepth(action.direction);
      case "focusWindow":
        return this.focusNext(focused, action.step);
      case "fitAll":
        return this.show(this.readingOrder(), this.portalStandoff());
      case "frameFocused":
        // The Dev Settings panel is there to be read: it comes as near as its actual size, portal or not.
        if (!record?.show) return;
        return this.show([record], record.name === "settings" ? this.actualSizeStandoff() : this.portalStandoff());
      case "actualSize":
        if (!record?.show) return;
        return this.show([record], record.type === "portal" ? Math.max(this.actualSizeStandoff(), this.portalStandoff()) : this.actualSizeStandoff());
      case "enter":
        return record ? this.enter(record) : undefined;
      case "escape":
        if (focused === null) return controls?.goBack();
        this.store.dispatch(resetWindowsActive());
        return this.focus.workspace();
      case "moveAcross":
        return plane?.moveAcross(action.dx, action.dy);
      case "moveDepth":
        return plane?.moveDepth(action.dz);
      case "resize":
        return plane?.resize(action.dw, action.dh);
      case "close":
        if (!record) return;
        this.store.dispatch(closeWindow(record));
        return this.focus.workspace();
      case "borderColour":
        // The palette button's own path: its popover takes the focus and gives it back on Escape.
        return target === null ? undefined : this.focus.titleBarControl(target, "Border colour")?.click();
      case "rename":
        return record?.type === "portal" ? this.rename(record.id) : undefined;
      case "undo":
        return void this.store.dispatch(layoutUndone());
      case "redo":
        return void this.store.dispatch(layoutRedone());
      case "reopenClosed":
        return void this.store.dispatch(closedWindowReopened());
      case "launcher":
        return openModal("appLauncherModal");
      case "overview":
        return openModal("overviewModal");
      case "shortcuts":
        return openModal("shortcutsModal");
    }
  }

  private focusNext(focused: WindowId | null, step: 1 | -1): void {
    const order = this.readingOrder().map((w) => w.id);
    const at = focused === null ? -1 : order.indexOf(focused);
    const next = at === -1 ? (step === 1 ? 0 : order.length - 1) : at + step;
    if (next < 0 || next >= order.length) this.focus.toolbar(step === 1 ? 1 : -1);
    else this.focus.window(order[next]);
  }

  /** Moves the camera so that the windows are on screen above the toolbar, never nearer to one than `standoff`. */
  private show(windows: readonly WindowRecord[], standoff: number): void {
    const camera = this.scene.camera;
    if (!camera) return;
    const boxes = windows.flatMap((w) => this.scene.planes.get(w.id)?.box() ?? []);
    const view = { fov: camera.view.fov, aspect: camera.view.aspect, coveredBelow: this.measureView().coveredBelow };
    const target = framingPosition(boxes, view, this.store.getState().navigation, standoff);
    if (target) camera.controls.showFrom(target);
  }

  /** As far as the portal probe reaches and more, so that showing a portal never enters it. */
  private portalStandoff(): number {
    const { params } = this.store.getState().settings;
    return centreProbeReach(params.isFullScreenMode, params.cameraDistance) + FRAMING_CLEARANCE;
  }

  /** Where one of a window's pixels covers one pixel of the view. */
  private actualSizeStandoff(): number {
    const fov = this.scene.camera?.view.fov;
    if (fov === undefined) return 0;
    return actualSizeDistance({ fov, heightPx: this.measureView().heightPx }, this.store.getState().windows3d.unitScale);
  }

  /** Into the portal's title field with its text selected, as a click and a select-all there would leave it. */
  private rename(id: WindowId): void {
    const field = this.focus.titleBarControl(id, "Portal title");
    if (!(field instanceof HTMLInputElement)) return;
    field.focus({ preventScroll: true });
    field.select();
  }

  private enter(record: WindowRecord): void {
    if (record.type === "portal") this.store.dispatch(enterPortal(record));
    else this.focus.into(record.id);
  }
}
