import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PerspectiveCamera } from "three";
import {
  createAppStore,
  portalEntered,
  portalLeft,
  resetWindows,
  windowActivated,
  setCameraAnimationEnabled,
  setNavBlocked,
  setRaycastWorkspaceKey,
} from "../../store";
import { CameraControls } from "./cameraControls";
import { SceneInput } from "../input/sceneInput";
import { TUNED_FRAME_S } from "../frame/frameTime";

/** Through the start's portal "Work Space - 2", third in its list. */
const INTO_WS_2 = { workspace: 1, portalKey: 1, portalIndex: 2 };

function setup(seed: object = {}) {
  const memory = new Map([["settings", JSON.stringify(seed)]]);
  const store = createAppStore({ getItem: (k) => memory.get(k) ?? null, setItem: (k, v) => void memory.set(k, v) });
  const camera = new PerspectiveCamera();
  camera.position.set(0, 4, 5);
  const input = new SceneInput();
  const c = new CameraControls(store, camera, input);
  c.letGo();
  const stored = () => JSON.parse(memory.get("settings")!);
  return { c, store, camera, stored, input };
}

const press = (input: SceneInput) => input.take(new Event("mousedown"));
const release = (input: SceneInput) => input.take(new Event("mouseup"));

type Setup = ReturnType<typeof setup>;

let log: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  vi.useFakeTimers();
  log = vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});
const lines = () => log.mock.calls.map((args: unknown[]) => args.join(" "));

describe("pan", () => {
  it.each([
    ["a held button", ({ input }: Setup) => press(input)],
    ["a blocked navigation (active window)", ({ store }: Setup) => store.dispatch(setNavBlocked(true))],
  ])("does nothing while %s", (_n, block) => {
    const setUp = setup();
    const { c, camera, store } = setUp;
    block(setUp);
    c.pan(100, 100);
    expect(camera.position.toArray()).toEqual([0, 4, 5]);
    expect(store.getState().navigation.isCameraMove).toBe("none");
  });

  it("moves at once and publishes the sideways movement", () => {
    const { c, camera, store } = setup();
    c.pan(100, -100);
    expect(camera.position.x).toBeCloseTo(1, 10);
    expect(camera.position.y).toBeCloseTo(5, 10);
    expect(store.getState().navigation.isCameraMove).toBe("sideways");
  });
});

describe("pointerHeld", () => {
  it("holds still from the start until let go, and follows the page's buttons from its next press or release", () => {
    const { store, camera } = setup();
    const input = new SceneInput();
    const c = new CameraControls(store, camera, input);
    expect(c.pointerHeld).toBe(true);
    press(input);
    release(input);
    expect(c.pointerHeld).toBe(false); // a click while the start settles frees the camera
    c.holdStill();
    expect(c.pointerHeld).toBe(true);
    c.letGo();
    expect(c.pointerHeld).toBe(false);
    press(input);
    c.letGo();
    expect(c.pointerHeld).toBe(false); // the settle's end lets go even of a held press
  });
});

describe("stepDepth", () => {
  it("sets the zoom target without moving the camera, and releases the active window", () => {
    const { c, camera, store } = setup();
    store.dispatch(windowActivated("0:2"));
    c.stepDepth(-10);
    expect(camera.position.z).toBe(5);
    expect(c.zoomTarget).toBeLessThan(5);
    expect(store.getState().navigation.isCameraMove).toBe("forward");
    expect(store.getState().windows3d.windowActivated).toBe(false);
    expect(lines()).toEqual(["Camera Z Position: 5"]);
  });

  it("a zero delta changes nothing after its console line", () => {
    const { c, store } = setup();
    const before = store.getState();
    c.stepDepth(0);
    expect(store.getState()).toBe(before);
    expect(c.zoomTarget).toBe(5);
  });

  it("a backward step forgets the raycast window and frees the pointer flag", () => {
    const { c, store, input } = setup();
    store.dispatch(setRaycastWorkspaceKey(2));
    press(input);
    c.stepDepth(10);
    expect(store.getState().windows3d.raycastWindowWorkspaceKey).toBe(-1);
    expect(c.pointerHeld).toBe(false);
    release(input);
    press(input);
    expect(c.pointerHeld).toBe(true);
    expect(store.getState().navigation).toMatchObject({ isCameraMove: "backward", speedFactorCam: 1 });
  });

  it("backing out past depth 5 in an entered workspace returns through the portal", async () => {
    const { c, camera, store } = setup();
    store.dispatch(portalEntered(INTO_WS_2));
    camera.position.z = 4.8;
    c.stepDepth(10);
    expect(store.getState().windows3d).toMatchObject({ activeWS: 0, travel: { way: "out", from: 1, portalKey: 1 }, portalActivated: true });
    expect(lines()).toContain("Switched workspace context (Exit).");
    await vi.advanceTimersByTimeAsync(1000);
    expect(store.getState().windows3d.portalActivated).toBe(false);
  });

  it("showing a place moves across at once and glides in depth, also while an active window blocks panning", () => {
    const { c, camera, store } = setup();
    store.dispatch(setNavBlocked(true));
    store.dispatch(setCameraAnimationEnabled(false));
    c.showFrom({ x: -3, y: 6, z: 1 });
    expect(camera.position.toArray()).toEqual([-3, 6, 5]);
    expect(c.zoomTarget).toBe(1);
    expect(store.getState().navigation).toMatchObject({ isCameraMove: "sideways", isCameraAnimationEnabled: true });
  });

  it("going back leaves an entered workspace as the backward step does, and does nothing in workspace 0", () => {
    const { c, camera, store } = setup();
    c.goBack();
    expect(store.getState().windows3d).toMatchObject({ activeWS: 0, portalActivated: false });
    expect(store.getState().navigation.isCameraMove).toBe("none");

    store.dispatch(portalEntered(INTO_WS_2));
    camera.position.z = -2;
    c.goBack();
    expect(store.getState().windows3d).toMatchObject({ activeWS: 0, travel: { way: "out", from: 1, portalKey: 1 }, raycastWindowWorkspaceKey: -1 });
    expect(store.getState().navigation).toMatchObject({ isCameraMove: "backward", isCameraAnimationEnabled: true });
    expect(c.zoomTarget).toBe(5.5);
  });
});

describe("placeOnSwitch", () => {
  it("on entry saves the workspace left at depth 5 and, with no saved slot, stands at (0, 4, 5)", () => {
    const { c, camera, store, stored } = setup();
    camera.position.set(1, 2, -3);
    store.dispatch(portalEntered(INTO_WS_2));
    c.placeOnSwitch();
    expect(stored().cameraSavedPositions).toEqual([{ x: 1, y: 2, z: 5 }]);
    expect(camera.position.toArray()).toEqual([0, 4, 5]);
    expect(lines()).toEqual(["reset camera"]);
  });

  it("on return appends the left workspace's snapshot past a short list and stands in front of the portal", () => {
    const { c, camera, store, stored } = setup();
    store.dispatch(portalEntered(INTO_WS_2));
    store.dispatch(portalLeft());
    camera.position.set(2, 3, 5.2);
    c.placeOnSwitch();
    expect(stored().cameraSavedPositions).toEqual([{ x: 0, y: 4, z: 5 }, { x: 2, y: 3, z: 5.2 }]);
    const portal = store.getState().windows3d.workspaces[0].windows[2];
    expect(camera.position.toArray()).toEqual([portal.position.x, portal.position.y, portal.position.z + 1]);
    expect(lines()).toEqual(["ADD CAMERA SAVED POSITIONS"]);
  });

  it("places once per switch: a second call for the same switch leaves the camera alone", () => {
    const { c, camera, store } = setup();
    store.dispatch(portalEntered(INTO_WS_2));
    c.placeOnSwitch();
    camera.position.set(3, 3, 3);
    c.placeOnSwitch();
    expect(camera.position.toArray()).toEqual([3, 3, 3]);
  });
});

describe("goHome", () => {
  it("after a portal trip saves the workspace left and ends at the start position, which the reset's switch leaves alone", () => {
    const { c, camera, store, stored } = setup({ cameraSavedPositions: [{ x: 7, y: 7, z: 7 }] });
    store.dispatch(portalEntered(INTO_WS_2));
    c.placeOnSwitch();
    camera.position.set(2, 3, -4);

    c.goHome(() => store.dispatch(resetWindows()));
    c.placeOnSwitch(); // the scene's answer to the reset's change of workspace
    expect(camera.position.toArray()).toEqual([0, 2.5, 5]);
    expect(stored().cameraSavedPositions).toEqual([{ x: 0, y: 4, z: 5 }, { x: 2, y: 3, z: -4 }]);
    expect(store.getState().windows3d.activeWS).toBe(0);
  });
});

describe("frame", () => {
  it("needs frames until a move has been seen standing still, and through a glide until it lands", () => {
    const { c, camera, store } = setup();
    expect(c.frame(TUNED_FRAME_S)).toBe(false); // at rest nothing asks for a frame
    c.pan(100, 0);
    expect(c.frame(TUNED_FRAME_S)).toBe(true); // moved since the last frame
    expect(c.frame(TUNED_FRAME_S)).toBe(false); // stood still, and says so
    expect(store.getState().navigation.isCameraMove).toBe("none");

    c.stepDepth(-10);
    let frames = 0;
    while (c.frame(TUNED_FRAME_S) && frames < 1000) frames++;
    expect(camera.position.z).toBe(c.zoomTarget);
    expect(frames).toBeLessThan(100);
    expect(store.getState().navigation.isCameraMove).toBe("none");
  });
});
