import { describe, expect, it } from "vitest";
import { currentCameraPosition, placementFromSaved, placementOnReturn, saveIntoSlot } from "./savedPositions";
import { win } from "./fixtures";

const cam = { x: 1, y: 2, z: -3 };

describe("saveIntoSlot", () => {
  it.each([
    ["replaces an existing slot", [{ x: 0, y: 4, z: 5 }, { x: 9, y: 9, z: 9 }], 1, false, [{ x: 0, y: 4, z: 5 }, cam], false],
    ["resets depth to 5 when asked", [{ x: 0, y: 4, z: 5 }], 0, true, [{ x: 1, y: 2, z: 5 }], false],
    ["appends a slot beyond the end at the end, never depth-reset", [{ x: 0, y: 4, z: 5 }], 3, true, [{ x: 0, y: 4, z: 5 }, cam], true],
  ])("%s", (_n, list, slot, reset, expected, appended) => {
    expect(saveIntoSlot(list, slot, cam, reset)).toEqual({ list: expected, appended });
  });

  it("does not change the list it was given", () => {
    const list = [{ x: 0, y: 4, z: 5 }];
    saveIntoSlot(list, 0, cam, false);
    expect(list).toEqual([{ x: 0, y: 4, z: 5 }]);
  });
});

describe("placement", () => {
  it("enters at the saved position, or at (0, 4, 5) when the list is too short", () => {
    expect(placementFromSaved([{ x: 0, y: 4, z: 5 }, cam], 1)).toEqual({ position: cam, consoleLine: "go in portal" });
    expect(placementFromSaved([cam], 2)).toEqual({ position: { x: 0, y: 4, z: 5 }, consoleLine: "reset camera" });
  });

  it.each([
    ["one unit in front of the portal that was entered", 7, { x: 3, y: 5, z: -5 }],
    ["key 0 falls back to the window with key 2", 0, { x: -5, y: 3, z: -1 }],
    ["a portal no longer there leaves the camera alone", 42, null],
  ])("returns %s", (_n, key, expected) => {
    const windows = [win(2, -2, { x: -5, y: 3 }), win(7, -6, { x: 3, y: 5, type: "portal" })];
    expect(placementOnReturn(windows, key)).toEqual(expected);
  });

  it("current camera position sits one above the camera at the workspace's window depth", () => {
    expect(currentCameraPosition(cam, 0)).toEqual({ x: 1, y: 3, z: -1 });
    expect(currentCameraPosition(cam, 2)).toEqual({ x: 1, y: 3, z: -5 });
  });
});
