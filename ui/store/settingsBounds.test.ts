import { describe, expect, it } from "vitest";
import { defaultSettingsParams, type SettingsParams } from "./settingsParams";
import { withinStoredBounds } from "./settingsBounds";

const withField = (change: Partial<SettingsParams>): SettingsParams => ({ ...defaultSettingsParams, ...change });

describe("withinStoredBounds", () => {
  it.each([
    ["a zoom inertia above the range", { zoomInertiaValue: 2.5 }, { zoomInertiaValue: 0.3 }],
    ["a zoom inertia below the range", { zoomInertiaValue: 0.001 }, { zoomInertiaValue: 0.015 }],
    ["a title font size above the range", { titleFontSize: 100 }, { titleFontSize: 36 }],
    ["a peeking coefficient of 0", { coefficientWindowPeeking: 0 }, { coefficientWindowPeeking: 0.7 }],
    ["a peeking trigger above the range", { differenceBetweenWindowPeeking: 1000 }, { differenceBetweenWindowPeeking: 300 }],
    ["camera speeds out of range, member by member", { cameraNavSpeed: { x: 0.5, y: 0.005, z: -1 } }, { cameraNavSpeed: { x: 0.02, y: 0.005, z: 0 } }],
  ])("brings %s within its bounds", (_case, stored, expected) => {
    expect(withinStoredBounds(withField(stored))).toEqual(withField(expected));
  });

  it("leaves values in bounds exactly as they are, and rows without a bound alone", () => {
    const stored = withField({
      zoomInertiaValue: 0.07,
      mrDistances: { x: 50, y: 1.8, z: 5 },
      speedMoveOffScreen: 3,
      stickyWindows: { ...defaultSettingsParams.stickyWindows, xDistance: 900 },
    });
    expect(withinStoredBounds(stored)).toEqual(stored);
    expect(withinStoredBounds(defaultSettingsParams)).toBe(defaultSettingsParams);
  });
});
