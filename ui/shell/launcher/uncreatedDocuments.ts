import { namesNoFile } from "./editorAddress";
import { openingFor } from "./titleTable";

export interface UncreatedDocuments<List> {
  /** The list without them; the stored list itself when there are none. */
  kept: List;
  /** Their titles, in list order. */
  titles: string[];
}

/**
 * Remembered new documents that were never created. Earlier versions remembered a new document
 * before the host answered, by the editor address with no file name, so a failed request came back
 * and failed again at every start. Stored settings keep whatever a list held, so anything that is
 * not such a record is kept as it is.
 */
export function uncreatedDocuments<List>(planeDatas: List): UncreatedDocuments<List> {
  if (!Array.isArray(planeDatas)) return { kept: planeDatas, titles: [] };
  const titles: string[] = [];
  const kept = planeDatas.filter((entry: unknown) => {
    const uncreated = isUncreated(entry);
    if (uncreated) titles.push(uncreated);
    return !uncreated;
  });
  return { kept: titles.length ? (kept as List) : planeDatas, titles };
}

/** The record's title when it is a new document that was never created. */
function isUncreated(entry: unknown): string | undefined {
  if (typeof entry !== "object" || entry === null) return undefined;
  const { title, src } = entry as Record<string, unknown>;
  if (typeof title !== "string" || typeof src !== "string") return undefined;
  return openingFor(title)?.kind === "newDocument" && namesNoFile(src) ? title : undefined;
}

/** The one notice for the documents dropped at start. */
export function uncreatedDocumentsNotice(titles: readonly string[]): string {
  const documents = titles.length === 1 ? "1 document" : `${titles.length} documents`;
  return `Removed ${documents} that could not be created earlier: ${titles.map((title) => `"${title}"`).join(", ")}.`;
}
