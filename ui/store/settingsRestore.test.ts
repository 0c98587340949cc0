import { describe, expect, it } from "vitest";
import { defaultSettingsParams } from "./settingsParams";
import { MALFORMED_SETTINGS_WARNING, parseStoredSettings, restoreSettingsParams } from "./settingsRestore";

const stickyDefaults = defaultSettingsParams.stickyWindows;
const defaultSpot = defaultSettingsParams.cameraSavedPositions[0];
const remembered = {
  key: 0,
  name: "app_1",
  title: "App - 2",
  position: { x: 1, y: 5, z: -1 },
  type: "content",
  args: [2, 1.5],
  show: true,
  borderColor: "#fff",
  workspaceKey: 0,
  workspaceId: 0,
};
const { workspaceId: _omitted, ...portalWorkspaceWindow } = { ...remembered, workspaceKey: 7 };

describe("restoreSettingsParams", () => {
  it.each([
    ["a truthy field stored as 0 falls back", { speedMoveOffScreen: 0 }, "speedMoveOffScreen", 0.1],
    ["a truthy member stored as 0 falls back", { stickyWindows: { xDistance: 0 } }, "stickyWindows.xDistance", 40],
    ["a truthy position member stored as 0 falls back", { defaultWinPosition: { z: 0 } }, "defaultWinPosition.z", -6],
    ["a non-finite number (stored as null) falls back", { sensitivity: null }, "sensitivity", 5],
    ["a present field stored as null falls back", { titleFontSize: null }, "titleFontSize", 24],
    ["a present member keeps false", { stickyWindows: { xAllow: false } }, "stickyWindows.xAllow", false],
    ["a present field keeps false", { isWindowPeekingEnabled: false }, "isWindowPeekingEnabled", false],
    ["a present field keeps 0", { lastPortalKey: 0 }, "lastPortalKey", 0],
    ["a text field stored as a number falls back", { theme: 7 }, "theme", "light"],
    ["a number stored as text falls back", { titleFontSize: "30" }, "titleFontSize", 24],
    ["a truthy number stored as a record falls back", { sensitivity: {} }, "sensitivity", 5],
    ["a boolean stored as text falls back", { isWindowPeekingEnabled: "false" }, "isWindowPeekingEnabled", true],
    ["a member of the wrong kind falls back", { stickyWindows: { xAllow: "no", xDistance: "80" } }, "stickyWindows", stickyDefaults],
    ["a colour member of the wrong kind falls back", { customThemeBG: { top: 5, bot: "#123456" } }, "customThemeBG", { top: "#000000", bot: "#123456" }],
    ["a whole record stored as a list falls back", { mrDistances: [3, 3, 3] }, "mrDistances", defaultSettingsParams.mrDistances],
    ["a point stored as text falls back", { currentCameraPosition: "x" }, "currentCameraPosition", defaultSettingsParams.currentCameraPosition],
    ["planeDatas stored as a record give an empty list", { planeDatas: {} }, "planeDatas", []],
    ["planeDatas stored as text give an empty list", { planeDatas: "x" }, "planeDatas", []],
    ["cameraSavedPositions stored as text give the default", { cameraSavedPositions: "x" }, "cameraSavedPositions", [defaultSpot]],
    [
      "remembered windows without identity, place or size are left out",
      {
        planeDatas: [
          null, 1, "app_1", {}, remembered, { ...remembered, workspaceId: "0" }, { workspaceKey: 3, workspaceId: 0 },
          { ...remembered, position: { x: 1 } }, { ...remembered, args: [2] }, portalWorkspaceWindow,
        ],
      },
      "planeDatas",
      [
        { ...remembered, id: "0:0" },
        { ...portalWorkspaceWindow, id: "-:7" },
      ],
    ],
    [
      "unusable saved camera positions become the default in their slot",
      { cameraSavedPositions: [null, { x: 1, y: 2, z: 3 }, "x", { x: 1 }] },
      "cameraSavedPositions",
      [defaultSpot, { x: 1, y: 2, z: 3 }, defaultSpot, defaultSpot],
    ],
    ["cameraNavSpeed is never read", { cameraNavSpeed: { x: 0.02, y: 0.02, z: 0.02 } }, "cameraNavSpeed", { x: 0.01, y: 0.01, z: 0.01 }],
    ["isFullScreen is never read", { isFullScreen: true }, "isFullScreen", false],
    ["ConstColorValue is always the constant", { ConstColorValue: { light: "red", dark: "blue" } }, "ConstColorValue", defaultSettingsParams.ConstColorValue],
    ["a partial stickyWindows keeps the other members", { stickyWindows: { xDistance: 80 } }, "stickyWindows", { ...stickyDefaults, xDistance: 80 }],
    ["a stickyWindows that is no record gives the defaults", { stickyWindows: 3 }, "stickyWindows", stickyDefaults],
    ["mrDistances is taken whole", { mrDistances: { x: 3 } }, "mrDistances", { x: 3 }],
    ["customThemeBG members restore one by one", { customThemeBG: { bot: "#123456" } }, "customThemeBG", { top: "#000000", bot: "#123456" }],
    ["planeDatas come back as stored", { planeDatas: [{ ...remembered, id: "w-1" }] }, "planeDatas", [{ ...remembered, id: "w-1" }]],
    [
      "a window stored before ids takes the one the pair that named it gives, and no other",
      { planeDatas: [remembered, { ...remembered, id: 5 }] },
      "planeDatas",
      [
        { ...remembered, id: "0:0" },
        { ...remembered, id: "0:0" },
      ],
    ],
    ["a zoom inertia beyond its editor's range comes back at its end", { zoomInertiaValue: 2.5 }, "zoomInertiaValue", 0.3],
  ])("%s", (_case, stored, path, expected) => {
    const restored = restoreSettingsParams(stored) as unknown as Record<string, unknown>;
    const value = path.split(".").reduce<unknown>((at, part) => (at as Record<string, unknown>)[part], restored);
    expect(value).toEqual(expected);
  });

  it("drops keys that are not settings fields and gives all defaults for an empty record", () => {
    expect(restoreSettingsParams({ legacyFlag: true })).toEqual(defaultSettingsParams);
    expect(Object.keys(restoreSettingsParams({ legacyFlag: true }))).toEqual(Object.keys(defaultSettingsParams));
  });
});

describe("parseStoredSettings", () => {
  it.each([
    ["an absent key", null, {}],
    ["an object", '{"theme":"dark"}', { theme: "dark" }],
  ])("reads %s as a record", (_case, text, record) => {
    expect(parseStoredSettings(text)).toEqual({ ok: true, record });
  });

  it.each([["not json {"], ["null"], ["42"], ['"text"'], ["[1,2]"], [""]])("rejects %j with the warning", (text) => {
    expect(parseStoredSettings(text)).toEqual({ ok: false, warning: MALFORMED_SETTINGS_WARNING });
  });
});
