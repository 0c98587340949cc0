import { withinStoredBounds } from "./settingsBounds";
import { defaultSettingsParams, SETTINGS_FIELDS, type SettingsParams } from "./settingsParams";
import { isAppShortcut, isPoint, isRememberedWindow, isStoredRecord, kindOf, type StoredRecord } from "./storedShapes";
import type { WindowRecord } from "./types";
import { legacyWindowId } from "./windowIds";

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
  appShortcuts: "present",
};

// What a list's members must be for the rest of the interface to use them. A member that is not is
// replaced by what the function gives, or left out when it gives undefined.
const LIST_MEMBERS: Partial<Record<keyof SettingsParams, (member: unknown) => unknown>> = {
  // One slot per workspace index: an unusable slot becomes the default position, so that the slots
  // after it still belong to their own workspaces.
  cameraSavedPositions: (member) => (isPoint(member) ? member : { ...defaultSettingsParams.cameraSavedPositions[0] }),
  planeDatas: (member) => (isRememberedWindow(member) ? withWindowId(member) : undefined),
  appShortcuts: (member) => (isAppShortcut(member) ? member : undefined),
};

/** A record stored before windows had ids takes the one its identity then gives it. */
function withWindowId(record: WindowRecord): WindowRecord {
  return typeof record.id === "string" ? record : { ...record, id: legacyWindowId(record) };
}

function accepts(rule: RestoreRule, value: unknown): boolean {
  if (rule === "truthy") return Boolean(value);
  if (rule === "present") return value !== undefined && value !== null;
  return false;
}

// A value of another kind than the default's (a text where a list belongs) would break its readers.
function restoreValue(rule: RestoreRule, stored: unknown, fallback: unknown): unknown {
  return accepts(rule, stored) && kindOf(stored) === kindOf(fallback) ? stored : fallback;
}

function restoreMembers(members: Record<string, RestoreRule>, stored: unknown, fallback: StoredRecord): StoredRecord {
  const source = isStoredRecord(stored) ? stored : {};
  const restored: StoredRecord = {};
  for (const [member, rule] of Object.entries(members)) {
    restored[member] = restoreValue(rule, source[member], fallback[member]);
  }
  return restored;
}

function restoreList(field: keyof SettingsParams, list: unknown): unknown {
  const member = LIST_MEMBERS[field];
  return member && Array.isArray(list) ? list.map(member).filter((taken) => taken !== undefined) : list;
}

/**
 * The settings a start begins with, given the record read from storage. A value is taken when its
 * rule accepts it and it is of the default's kind (list, record, number, text or boolean); otherwise
 * the default stands in. Members of the remembered windows and saved camera positions that cannot be
 * used are left out or replaced. Numbers with bounds (see settingsBounds) are brought
 * within them. Keys that are not settings fields are dropped.
 */
export function restoreSettingsParams(stored: StoredRecord): SettingsParams {
  const restored: StoredRecord = {};
  for (const field of SETTINGS_FIELDS) {
    const rule = RESTORE_RULES[field];
    const fallback = defaultSettingsParams[field];
    const value = Object.hasOwn(stored, field) ? stored[field] : undefined;
    restored[field] =
      typeof rule === "string"
        ? restoreList(field, restoreValue(rule, value, fallback))
        : restoreMembers(rule.members, value, fallback as unknown as StoredRecord);
  }
  return withinStoredBounds(restored as unknown as SettingsParams);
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
