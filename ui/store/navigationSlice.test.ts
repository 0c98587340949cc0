import { describe, expect, it } from "vitest";
import { initialNavigationState, navigationReducer, setCameraTargetPosition, setIsMoving } from "./navigationSlice";

describe("setIsMoving", () => {
  it.each([
    ["camera", "forward", "none"],
    ["window", "none", "forward"],
    ["plane", "none", "none"],
  ])("with type %s leaves camera %s and window %s", (type, camera, window) => {
    const next = navigationReducer(initialNavigationState, setIsMoving({ type, value: "forward" }));
    expect([next.isCameraMove, next.isWindowMove]).toEqual([camera, window]);
  });
});

describe("setCameraTargetPosition", () => {
  it("keeps its own copy of x, y and z, not the caller's object", () => {
    const live = { x: 1, y: 2, z: 3, extra: true };
    const next = navigationReducer(initialNavigationState, setCameraTargetPosition(live));
    live.x = 99;
    expect(next.cameraTargetPosition).toEqual({ x: 1, y: 2, z: 3 });
  });
});
