import { describe, expect, it } from "vitest";
import { centreProbeReach, forwardSpeedFactor, mayClaimRaycast, mayEnterPortal } from "./forwardCheck";

describe("forwardSpeedFactor", () => {
  it.each([
    [5, -1, 0.6],
    [5, 4.5, 0.05],
    [14, 0, 1.4],
    [15, 0, 1], // 15 units away and beyond: full speed
    [5, 5, 1], // at the window's depth
    [-1, 5, 1], // the window is behind the camera
  ])("camera z %d, window z %d -> %d", (cameraZ, anchorZ, factor) => {
    expect(forwardSpeedFactor(cameraZ, anchorZ)).toBeCloseTo(factor, 10);
  });
});

describe("centreProbeReach", () => {
  it("reaches the configured distance in full-screen mode and 3 units otherwise", () => {
    expect(centreProbeReach(true, 7)).toBe(7);
    expect(centreProbeReach(false, 7)).toBe(3);
  });
});

describe("mayEnterPortal", () => {
  const portal = { type: "portal", show: true };
  it.each([
    ["a shown portal", portal, "none", true],
    ["a hidden portal", { ...portal, show: false }, "none", false],
    ["a portal while a window is dragged", portal, "sideways", false],
    ["a content window", { ...portal, type: "content" }, "none", false],
  ])("%s: %s", (_label, window, isWindowMove, enters) => {
    expect(mayEnterPortal(window, isWindowMove)).toBe(enters);
  });
});

describe("mayClaimRaycast", () => {
  const window = { show: true, workspaceKey: 4 };
  it.each([
    ["while moving forward", window, "forward", 0, true],
    ["while moving backward", window, "backward", 0, false],
    ["hidden", { ...window, show: false }, "forward", 0, false],
    ["already the aim", window, "forward", 4, false],
  ])("%s: %s", (_label, candidate, move, current, claims) => {
    expect(mayClaimRaycast(candidate, move, current)).toBe(claims);
  });
});
