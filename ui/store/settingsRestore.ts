import { defaultSettingsParams, SETTINGS_FIELDS, type SettingsParams } from "./settingsParams";

/**
 * How a stored value is taken back at start:
 * - none: never read; a start always uses the default.
 * - truthy: used unless absent, null, false, 0, "" or NaN (so a stored 0 falls back to the default).
 * - present: used unless absent or null (a stored false or 0 survives).
 */
export type RestoreRule = "none" | "truthy" | "present";

type FieldRule = RestoreRule | { members: Record<string, RestoreRule> };

// Records with members listed are restored member by member; the rest as a whole.
const RESTORE_RULES: Record<keyof SettingsParams, FieldRule> = {
  isFullScreen: "none",
  sensitivity: "truthy",
  speedMoveOffScreen: "truthy",
  mrDistances: "truthy",
  cameraNavSpeed: "none",
  moveOffDistanceInFullscreen: "truthy",
  stickyWindows: {
    members: {
      xAllow: "present",
      yAllow: "present",
      zAllow: "present",
      xDistance: "truthy",
      yDistance: "truthy",
      zDistance: "truthy",
    },
  },
  defaultWinPosition: { members: { y: "truthy", z: "truthy" } },
  InvertedXAxis: "present",
  InvertedYAxis: "present",
  InvertedZAxis: "present",
  cameraSavedPositions: "present",
  theme: "present",
  customThemeBG: { members: { top: "present", bot: "present" } },
  ConstColorValue: "none",
  isFullScreenMode: "present",
  isCameraMovementEnabled: "present",
  isCameraZoomEnabled: "present",
  cameraDistance: "present",
  titleFontSize: "present",
  firstPortalTitleBar: "present",
  secondPortalTitleBar: "present",
  lastPortalKey: "present",
  zoomInertiaValue: "present",
  isWindowPeekingEnabled: "present",
  coefficientWindowPeeking: "present",
  differenceBetweenWindowPeeking: "present",
  planeDatas: "present",
  currentCameraPosition: "present",
};

export type StoredRecord = Record<string, unknown>;

export function isStoredRecord(value: unknown): value is StoredRecord {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function accepts(rule: RestoreRule, value: unknown): boolean {
  if (rule === "truthy") return Boolean(value);
  if (rule === "present") return value !== undefined && value !== null;
  return false;
}

function restoreValue(rule: RestoreRule, stored: unknown, fallback: unknown): unknown {
  return accepts(rule, stored) ? stored : fallback;
}

function restoreMembers(members: Record<string, RestoreRule>, stored: unknown, fallback: StoredRecord): StoredRecord {
  const source = isStoredRecord(stored) ? stored : {};
  const restored: StoredRecord = {};
  for (const [member, rule] of Object.entries(members)) {
    restored[member] = restoreValue(rule, source[member], fallback[member]);
  }
  return restored;
}

/**
 * The settings a start begins with, given the record read from storage. Values of the wrong kind
 * pass when their rule accepts them; keys that are not settings fields are dropped.
 */
export function restoreSettingsParams(stored: StoredRecord): SettingsParams {
  const restored: StoredRecord = {};
  for (const field of SETTINGS_FIELDS) {
    const rule = RESTORE_RULES[field];
    const fallback = defaultSettingsParams[field];
    const value = Object.hasOwn(stored, field) ? stored[field] : undefined;
    restored[field] =
      typeof rule === "string"
        ? restoreValue(rule, value, fallback)
        : restoreMembers(rule.members, value, fallback as unknown as StoredRecord);
  }
  return restored as unknown as SettingsParams;
}

export const MALFORMED_SETTINGS_WARNING = "settings: the stored text is not a JSON object; starting with the defaults";

export type ParsedSettings = { ok: true; record: StoredRecord } | { ok: false; warning: string };

/** The stored text as a record; an absent key counts as an empty record. */
export function parseStoredSettings(text: string | null): ParsedSettings {
  if (text === null) return { ok: true, record: {} };
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { ok: false, warning: MALFORMED_SETTINGS_WARNING };
  }
  return isStoredRecord(parsed) ? { ok: true, record: parsed } : { ok: false, warning: MALFORMED_SETTINGS_WARNING };
}

/** Stored settings in field order, so the stored text and the export list keys as the record declares them. */
export function inFieldOrder(params: SettingsParams): SettingsParams {
  const ordered: StoredRecord = {};
  for (const field of SETTINGS_FIELDS) if (Object.hasOwn(params, field)) ordered[field] = params[field];
  return ordered as unknown as SettingsParams;
}
