import { describe, expect, it } from "vitest";
import { initialWorkspaces } from "../../store/initialWorkspaces";
import { inFrontOfCamera, placesWhenShown } from "./shownPanels";

const [income, app2, portal, settings] = initialWorkspaces[0].windows;

describe("placesWhenShown", () => {
  it.each([
    ["the income statement", { ...income, show: true }, false, true],
    ["the Dev Settings panel", { ...settings, show: true }, false, true],
    ["a hidden panel", settings, false, false],
    ["a panel during a portal switch", { ...settings, show: true }, true, false],
    ["another window", app2, false, false],
    ["a portal", portal, false, false],
  ])("%s: %s", (_label, record, portalActivated, places) => {
    expect(placesWhenShown(record, portalActivated)).toBe(places);
  });
});

describe("inFrontOfCamera", () => {
  it("is 3.5 units ahead of the camera and 0.7 above it", () => {
    expect(inFrontOfCamera({ x: 2, y: 4, z: 5 })).toEqual({ x: 2, y: 4.7, z: 1.5 });
  });
});
