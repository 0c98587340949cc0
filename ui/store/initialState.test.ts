import { describe, expect, it } from "vitest";
import { createAppStore, memoryStorage, UNIT_SCALE } from "./index";

const state = createAppStore(memoryStorage()).getState();

describe("initial state", () => {
  it("lists the catalog in order, entry 10 first under the settings key and 11 hidden from the launcher", () => {
    expect(state.main.apps.map((a) => [a.id, a.key, a.name, a.active, a.hideInAppList ?? false])).toEqual([
      [1, "timeline", "Project TimeLine", false, false],
      [2, "is_app", "Income Statement", false, false],
      [3, "", "Property Design", false, false],
      [4, "", "Blueprint", false, false],
      [5, "new_portal", "New Portal", false, false],
      [6, "app_1", "Only Office - Document", false, false],
      [7, "app_1", "Only Office - Sheets", false, false],
      [8, "app_1", "Google", false, false],
      [9, "", "Property Design", false, false],
      [10, "settings", "Open File", true, false],
      [11, "settings", "Settings", false, true],
    ]);
    expect(state.main.apps.filter((a) => "hideInAppList" in a).map((a) => a.id)).toEqual([11]);
    expect(state.main).toMatchObject({ theme: "null", overlayType: "none", customThemeBG: { top: "", bot: "" } });
  });

  it("holds the two initial workspaces with keys equal to indexes and Dev Settings hidden at workspaceKey 3", () => {
    const { workspaces, activeWS, unitScale, trail, travel } = state.windows3d;
    expect({ activeWS, unitScale, trail, travel }).toEqual({ activeWS: 0, unitScale: UNIT_SCALE, trail: [], travel: null });
    expect(workspaces.map((ws) => [ws.key, ws.workspaceKey, ws.name, ws.activeWindowId])).toEqual([
      [0, 0, "main", null],
      [1, 1, "ws-2", null],
    ]);
    // Each window's id is the pair that named its remembered record before ids: stored layouts still apply.
    const rows = workspaces.map((ws) =>
      ws.windows.map((w) => [w.id, w.key, w.name, w.type, w.show, w.workspaceKey, w.workspaceId, Object.values(w.position)]),
    );
    expect(rows).toEqual([
      [
        ["0:0", 0, "is_app", "content", false, 0, 0, [0, 2, -1]],
        ["0:2", 1, "app_2", "content", true, 2, 0, [-5, 3, -1]],
        ["0:1", 2, "ws", "portal", true, 1, 0, [0, 4, -1]],
        ["0:3", 3, "settings", "content", false, 3, 0, [-1, 3, 2]],
      ],
      [
        ["1:0", 0, "app_1", "content", true, 0, 1, [4, 3, -10]],
        ["1:1", 1, "app_2", "content", true, 1, 1, [-7, 4, -9]],
        ["1:2", 2, "is_app", "content", true, 2, 1, [-1, 4, -11]],
        ["1:3", 3, "settings", "content", false, 3, 1, [9, 3, -10]],
      ],
    ]);
    expect(workspaces[0].windows[2].leadsTo).toBe(1);
    const everyWindow = workspaces.flatMap((ws) => ws.windows);
    expect(everyWindow.every((w) => w.args.join() === "4,2.3" && w.borderColor === "#B6D8F0" && !("src" in w))).toBe(true);
  });

  it("starts the settings with every default, in field order, on the first tab", () => {
    const { activeTab, tabs, params } = state.settings;
    expect(activeTab).toBe("MagneticRepulsion");
    expect(tabs).toHaveLength(13);
    expect(tabs.at(-1)).toBe("Config");
    expect(Object.keys(params)).toEqual([
      "isFullScreen", "sensitivity", "speedMoveOffScreen", "mrDistances", "cameraNavSpeed",
      "moveOffDistanceInFullscreen", "stickyWindows", "defaultWinPosition", "InvertedXAxis", "InvertedYAxis",
      "InvertedZAxis", "cameraSavedPositions", "theme", "customThemeBG", "ConstColorValue", "isFullScreenMode",
      "isCameraMovementEnabled", "isCameraZoomEnabled", "cameraDistance", "titleFontSize", "firstPortalTitleBar",
      "secondPortalTitleBar", "lastPortalKey", "zoomInertiaValue", "isWindowPeekingEnabled",
      "coefficientWindowPeeking", "differenceBetweenWindowPeeking", "planeDatas", "currentCameraPosition",
      "appShortcuts",
    ]);
    expect(params).toMatchObject({
      sensitivity: 5,
      speedMoveOffScreen: 0.1,
      stickyWindows: { xAllow: true, yAllow: true, zAllow: true, xDistance: 40, yDistance: 50, zDistance: 40 },
      defaultWinPosition: { y: 5, z: -6 },
      cameraSavedPositions: [{ x: 0, y: 4, z: 5 }],
      theme: "light",
      customThemeBG: { top: "#000000", bot: "#ffffff" },
      lastPortalKey: 5,
      planeDatas: [],
      currentCameraPosition: { x: 0, y: 4, z: 5 },
    });
    expect(params.ConstColorValue.dark).toBe(
      "linear-gradient(180deg, rgba(0,0,0,1) 0%, rgba(0,0,0,1) 50%, rgba(241,241,241,1) 100%)",
    );
  });
});
