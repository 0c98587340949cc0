import { describe, expect, it } from "vitest";
import { centreProbeReach, claimsRaycast, entersPortal, forwardSpeedFactor } from "./forwardCheck";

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

describe("entersPortal", () => {
  const portal = { type: "portal", show: true };
  it.each([
    ["a shown portal straight ahead", portal, true, "none", true],
    ["a portal off the probe", portal, false, "none", false],
    ["a hidden portal", { ...portal, show: false }, true, "none", false],
    ["a portal while a window is dragged", portal, true, "sideways", false],
    ["a content window", { ...portal, type: "content" }, true, "none", false],
  ])("%s: %s", (_label, window, hit, isWindowMove, enters) => {
    expect(entersPortal(window, hit, isWindowMove)).toBe(enters);
  });
});

describe("claimsRaycast", () => {
  const window = { show: true, workspaceKey: 4 };
  it.each([
    ["hit while moving forward", window, true, "forward", 0, true],
    ["hit while moving backward", window, true, "backward", 0, false],
    ["not hit", window, false, "forward", 0, false],
    ["hidden", { ...window, show: false }, true, "forward", 0, false],
    ["already the aim", window, true, "forward", 4, false],
  ])("%s: %s", (_label, candidate, hit, move, current, claims) => {
    expect(claimsRaycast(candidate, hit, move, current)).toBe(claims);
  });
});
