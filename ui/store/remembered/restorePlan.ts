import type { WindowId, WindowRecord } from "../types";
import { legacyWindowId } from "../windowIds";
import { LAUNCHED_KEY_MIN, UPLOADED_DOCUMENT_TITLE } from "./rememberedRecord";

/** What bringing one remembered window back takes. */
export type RestoreStep =
  | { kind: "reopenDocument"; id: WindowId; workspaceKey: number; src: string; fileType?: string; fileName?: string }
  | { kind: "openByTitle"; id: WindowId; workspaceKey: number; title: string };

export interface RestorePlan {
  steps: RestoreStep[];
  /** One console line per record that cannot be used; the others come back regardless. */
  skipped: string[];
}

// Stored settings keep whatever a list held, so nothing about an entry is taken on trust.
type Candidate = { ok: true; workspaceKey: number; record: Record<string, unknown> } | { ok: false; reason?: string };

/**
 * Whether an entry is a launcher window of workspace `activeWS`. Entries of other workspaces, of the
 * initial windows (keys under 10) and of new portal workspaces (no workspaceId) are simply not ours
 * here; only entries that cannot be read at all come with a reason.
 */
function candidate(entry: unknown, activeWS: number): Candidate {
  if (typeof entry !== "object" || entry === null || Array.isArray(entry)) {
    return { ok: false, reason: "a remembered window that is not a record" };
  }
  const record = entry as Record<string, unknown>;
  const workspaceKey = record.workspaceKey;
  if (typeof workspaceKey !== "number" || !Number.isInteger(workspaceKey)) {
    return { ok: false, reason: `a remembered window without a whole-number workspaceKey (${JSON.stringify(workspaceKey)})` };
  }
  if (workspaceKey < LAUNCHED_KEY_MIN || record.workspaceId !== activeWS) return { ok: false };
  return { ok: true, workspaceKey, record };
}

/** The keys of the active workspace's launcher windows, added to `dealtWith`. */
export function markDealtWith(planeDatas: unknown, activeWS: number, dealtWith: ReadonlySet<number>): Set<number> {
  const marked = new Set(dealtWith);
  if (!Array.isArray(planeDatas)) return marked;
  for (const entry of planeDatas) {
    const found = candidate(entry, activeWS);
    if (found.ok) marked.add(found.workspaceKey);
  }
  return marked;
}

/**
 * The remembered windows of workspace `activeWS` to bring back, in list order: those whose keys are
 * not in `dealtWith`. A document (an uploaded one, or a new one, which alone carries a file type)
 * reopens at its address unless its window is already in `windows`; every other record is opened
 * again by its title, if the launcher `opens` that title.
 */
export function planRestore(
  planeDatas: unknown,
  activeWS: number,
  dealtWith: ReadonlySet<number>,
  windows: readonly WindowRecord[],
  opens: (title: string) => boolean,
): RestorePlan {
  const plan: RestorePlan = { steps: [], skipped: [] };
  if (!Array.isArray(planeDatas)) {
    if (planeDatas !== undefined) plan.skipped.push("remembered windows: the stored list is not a list; nothing restored");
    return plan;
  }
  for (const entry of planeDatas) {
    const found = candidate(entry, activeWS);
    if (!found.ok) {
      if (found.reason) plan.skipped.push(`skipped ${found.reason}`);
      continue;
    }
    const { workspaceKey, record } = found;
    if (dealtWith.has(workspaceKey)) continue;
    const id = typeof record.id === "string" ? record.id : legacyWindowId(record);
    const title = record.title;
    if (typeof title !== "string") {
      plan.skipped.push(`skipped remembered window ${workspaceKey}: its title is not a text`);
    } else if (title === UPLOADED_DOCUMENT_TITLE || typeof record.fileType === "string") {
      if (windows.some((w) => w.id === id)) continue;
      if (typeof record.src !== "string" || record.src === "") {
        plan.skipped.push(`skipped remembered window ${workspaceKey}: it has no page address`);
      } else {
        const fileType = typeof record.fileType === "string" ? { fileType: record.fileType } : {};
        const fileName = typeof record.fileName === "string" ? { fileName: record.fileName } : {};
        plan.steps.push({ kind: "reopenDocument", id, workspaceKey, src: record.src, ...fileType, ...fileName });
      }
    } else if (!opens(title)) {
      plan.skipped.push(`skipped remembered window ${workspaceKey}: nothing opens under the title ${JSON.stringify(title)}`);
    } else {
      plan.steps.push({ kind: "openByTitle", id, workspaceKey, title });
    }
  }
  return plan;
}
