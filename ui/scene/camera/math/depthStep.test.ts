import { describe, expect, it } from "vitest";
import { chooseReferenceWindow, depthLimit, depthStep, softFloor, stepSize, type DepthStepInput } from "./depthStep";
import { initialWorkspaces, win } from "./fixtures";
import { UNIT_SCALE } from "../../../store/units";

const base = (over: Partial<DepthStepInput> = {}): DepthStepInput => ({
  camera: { x: 0, y: 4, z: 5 },
  dy: -10,
  workspaces: initialWorkspaces(),
  activeWS: 0,
  raycastWorkspaceKey: -1,
  cameraNavSpeedZ: 0.01,
  invertedZ: false,
  unitScale: UNIT_SCALE,
  ...over,
});

describe("chooseReferenceWindow", () => {
  it("aims the first step at the hidden Income Statement 2 window, since the raycast key starts at 0", () => {
    const ws = initialWorkspaces();
    const choice = chooseReferenceWindow(ws, 0, 0, 5);
    expect(choice?.raycast).toBe(ws[0].windows[0]);
    expect(choice?.reference.show).toBe(false);
  });

  it("without a raycast window takes the shown window farthest in depth from the camera, over all workspaces", () => {
    const ws = [{ windows: [win(5, -3), win(6, -20, { show: false })] }, { windows: [win(7, -9), win(8, -9)] }];
    const choice = chooseReferenceWindow(ws, 0, -1, 5);
    expect(choice).toEqual({ reference: ws[1].windows[0], raycast: null }); // first on a tie
  });

  it("is null when no window is shown anywhere and none is aimed at", () => {
    expect(chooseReferenceWindow([{ windows: [win(1, -3, { show: false })] }], 0, -1, 5)).toBeNull();
  });
});

describe("depthLimit", () => {
  it.each([
    ["a raycast content window keeps the camera 2 in front of it", win(1, -6), true, -4],
    ["a raycast portal lets the camera reach its plane", win(1, -6, { type: "portal" }), true, -6],
    ["without a raycast window the reference depth itself", win(1, -6), false, -6],
  ])("%s", (_n, w, isRaycast, expected) => {
    expect(depthLimit({ reference: w, raycast: isRaycast ? w : null })).toBe(expected);
  });
});

describe("softFloor", () => {
  it("starts at 1, meets q at 3 with matching slope, and is q above 3", () => {
    expect(softFloor(0)).toBe(1);
    expect(softFloor(3)).toBe(3);
    const h = 1e-6;
    expect((softFloor(3) - softFloor(3 - h)) / h).toBeCloseTo(1, 4);
    expect(softFloor(7.5)).toBe(7.5);
    for (let q = 0; q <= 3; q += 0.25) expect(softFloor(q)).toBeGreaterThanOrEqual(1);
  });
});

describe("stepSize", () => {
  it("shrinks as the camera nears the reference window", () => {
    const choice = { reference: win(1, -6), raycast: null };
    const far = stepSize(5, choice, -6, 1, UNIT_SCALE);
    const near = stepSize(-4, choice, -6, 1, UNIT_SCALE);
    expect(far).toBeGreaterThan(near);
    expect(near).toBeGreaterThanOrEqual(1);
  });

  it("stays finite when the limit sits at the entrance and the camera at the reference (0 / 0)", () => {
    const choice = { reference: win(1, 5), raycast: null };
    expect(stepSize(-5, choice, 5, 0.01, UNIT_SCALE)).toBe(1);
  });
});

describe("depthStep", () => {
  it("moves forward on a negative delta and backward on a positive one; inverted Z swaps them by the same step", () => {
    const camera = { x: 0, y: 4, z: 3 };
    const fwd = depthStep(base({ camera, dy: -10 }))!;
    const back = depthStep(base({ camera, dy: 10 }))!;
    const invFwd = depthStep(base({ camera, dy: -10, invertedZ: true }))!;
    expect(fwd.forward).toBe(true);
    expect(back.forward).toBe(false);
    expect(invFwd).toEqual(back);
    expect(3 - fwd.newZ).toBeCloseTo(back.newZ - 3, 10);
  });

  it.each([
    ["never beyond 5.5 in workspace 0", base({ camera: { x: 0, y: 4, z: 5.2 }, dy: 50 }), 5.5],
    ["never nearer than 2 in front of a raycast content window", base({ camera: { x: 0, y: 4, z: -3.5 }, raycastWorkspaceKey: 2 }), -4],
    ["never past the plane of a raycast portal", base({ camera: { x: 0, y: 4, z: -5.5 }, raycastWorkspaceKey: 1 }), -6],
  ])("%s", (_n, input, expected) => {
    expect(depthStep(input)!.newZ).toBe(expected);
  });

  it("exits a workspace other than 0 when a backward step passes depth 5, but never workspace 0", () => {
    const camera = { x: 0, y: 4, z: 4.8 };
    expect(depthStep(base({ camera, dy: 10, activeWS: 1 }))).toMatchObject({ forward: false, exit: true });
    expect(depthStep(base({ camera, dy: 10, activeWS: 0 }))).toMatchObject({ forward: false, exit: false });
    expect(depthStep(base({ camera: { x: 0, y: 4, z: 0 }, dy: 10, activeWS: 1 }))?.exit).toBe(false);
  });

  it.each([
    ["a zero delta has no direction", base({ dy: 0 })],
    ["nothing shown and nothing aimed at", base({ workspaces: [{ windows: [win(4, -6, { show: false })] }] })],
  ])("ignores the step: %s", (_n, input) => {
    expect(depthStep(input)).toBeNull();
  });

  it("keeps the camera finite for any window layout", () => {
    for (const z of [-20, -6, 0, 3, 5, 5.5, 7]) {
      for (const cz of [-10, 0, 5, 5.5]) {
        const r = depthStep(base({ camera: { x: 0, y: 4, z: cz }, workspaces: [{ windows: [win(1, z)] }], dy: -1 }));
        expect(Number.isFinite(r!.newZ)).toBe(true);
      }
    }
  });
});
