import type { SettingsParams } from "../../store";

/** The record as the Config tab shows and exports it: three spaces per level, keys in the record's order. */
export const configText = (params: SettingsParams): string => JSON.stringify(params, null, 3);

/**
 * The sensitivity an imported configuration sets: its integer part when it is truthy and lies in
 * 1 to 10 (a text that reads as a number counts as that number); null when it sets none.
 */
export function importedSensitivity(imported: unknown): number | null {
  if (typeof imported !== "object" || imported === null) return null;
  const value = (imported as { sensitivity?: unknown }).sensitivity;
  const number =
    typeof value === "number" ? value : typeof value === "string" && value.trim() !== "" ? Number(value) : NaN;
  if (!value || !(number >= 1 && number <= 10)) return null;
  return Math.trunc(number);
}

/**
 * The record an import of `text` stores, or null when the text is no JSON or is the JSON null:
 * then nothing is applied. Only the sensitivity is ever taken from the text.
 */
export function importedParams(params: SettingsParams, text: string): SettingsParams | null {
  let imported: unknown;
  try {
    imported = JSON.parse(text);
  } catch {
    return null;
  }
  if (imported === null) return null;
  const sensitivity = importedSensitivity(imported);
  return sensitivity === null ? { ...params } : { ...params, sensitivity };
}
