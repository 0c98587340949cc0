import type { AppShortcut, Vec3, WindowRecord } from "./types";

export interface StickyWindows {
  xAllow: boolean;
  yAllow: boolean;
  zAllow: boolean;
  /** Pixels. */
  xDistance: number;
  yDistance: number;
  zDistance: number;
}

export interface DefaultWinPosition {
  y: number;
  /** Negative; the panel edits its magnitude. */
  z: number;
}

export interface ThemeColors {
  top: string;
  bot: string;
}

export interface ConstColors {
  light: string;
  dark: string;
}

/**
 * Every tuning parameter, the theme choice, saved camera positions and remembered windows.
 * The field order is the key order of the stored text and of the configuration export.
 */
export interface SettingsParams {
  isFullScreen: boolean;
  sensitivity: number;
  speedMoveOffScreen: number;
  mrDistances: Vec3;
  cameraNavSpeed: Vec3;
  moveOffDistanceInFullscreen: number;
  stickyWindows: StickyWindows;
  defaultWinPosition: DefaultWinPosition;
  InvertedXAxis: boolean;
  InvertedYAxis: boolean;
  InvertedZAxis: boolean;
  /** One entry per workspace index. */
  cameraSavedPositions: Vec3[];
  theme: string;
  customThemeBG: ThemeColors;
  ConstColorValue: ConstColors;
  isFullScreenMode: boolean;
  isCameraMovementEnabled: boolean;
  isCameraZoomEnabled: boolean;
  cameraDistance: number;
  titleFontSize: number;
  firstPortalTitleBar: string;
  secondPortalTitleBar: string;
  lastPortalKey: number;
  zoomInertiaValue: number;
  isWindowPeekingEnabled: boolean;
  coefficientWindowPeeking: number;
  differenceBetweenWindowPeeking: number;
  /** The remembered windows, each identified by (workspaceKey, workspaceId). */
  planeDatas: WindowRecord[];
  /** Where the next opened window is placed. */
  currentCameraPosition: Vec3;
  /** The launcher entries the user added, in the order added. */
  appShortcuts: AppShortcut[];
}

export const CONST_COLOR_VALUE: ConstColors = {
  light: "linear-gradient(180deg, rgba(211,209,233,1) 0%, rgba(197,188,217,1) 50%, rgba(173,148,169,1) 100%)",
  dark: "linear-gradient(180deg, rgba(0,0,0,1) 0%, rgba(0,0,0,1) 50%, rgba(241,241,241,1) 100%)",
};

export const defaultSettingsParams: SettingsParams = {
  isFullScreen: false,
  sensitivity: 5,
  speedMoveOffScreen: 0.1,
  mrDistances: { x: 1.8, y: 1.8, z: 5 },
  cameraNavSpeed: { x: 0.01, y: 0.01, z: 0.01 },
  moveOffDistanceInFullscreen: 100,
  stickyWindows: { xAllow: true, yAllow: true, zAllow: true, xDistance: 40, yDistance: 50, zDistance: 40 },
  defaultWinPosition: { y: 5, z: -6 },
  InvertedXAxis: false,
  InvertedYAxis: false,
  InvertedZAxis: false,
  cameraSavedPositions: [{ x: 0, y: 4, z: 5 }],
  theme: "light",
  customThemeBG: { top: "#000000", bot: "#ffffff" },
  ConstColorValue: CONST_COLOR_VALUE,
  isFullScreenMode: false,
  isCameraMovementEnabled: false,
  isCameraZoomEnabled: false,
  cameraDistance: 5,
  titleFontSize: 24,
  firstPortalTitleBar: "New Portal",
  secondPortalTitleBar: "New Portal",
  lastPortalKey: 5,
  zoomInertiaValue: 0.15,
  isWindowPeekingEnabled: true,
  coefficientWindowPeeking: 0.7,
  differenceBetweenWindowPeeking: 50,
  planeDatas: [],
  currentCameraPosition: { x: 0, y: 4, z: 5 },
  appShortcuts: [],
};

export const SETTINGS_FIELDS = Object.keys(defaultSettingsParams) as (keyof SettingsParams)[];

/** The Dev Settings panel's tabs, in the order they are shown. */
export const SETTINGS_TABS = [
  "MagneticRepulsion",
  "MoveOffScreen",
  "MoveOffDistance",
  "CameraNav",
  "StickyWindows",
  "Walls",
  "Camera",
  "DefaultWinLoc",
  "InvertGestureSettings",
  "TitleFontSize",
  "ZoomInertiaSettings",
  "WindowPeekSettings",
  "Config",
] as const;

export type SettingsTab = (typeof SETTINGS_TABS)[number];
