import type { SettingsParams } from "../settingsParams";
import type { WindowRecord } from "../types";
import { identityText } from "./identity";

export function isStorageFull(error: unknown): boolean {
  return error instanceof DOMException && (error.name === "QuotaExceededError" || error.code === 22);
}

/**
 * The remembered windows left out of the stored settings. A window too large for what storage has
 * left (an image kept with its whole data address) would otherwise make every later write fail, the
 * theme and every slider included: the first write it breaks leaves it out of the stored copy from
 * then on. It stays in the store for this run.
 */
export class LeftOutWindows {
  private readonly ids = new Set<string>();

  /** Windows closed since are forgotten, so a later window with the same identity is stored again. */
  forgetClosed(planeDatas: readonly unknown[]): void {
    for (const id of [...this.ids]) if (!planeDatas.some((entry) => identityText(entry) === id)) this.ids.delete(id);
  }

  /** The record as storage is to hold it. */
  storedCopy(params: SettingsParams): SettingsParams {
    if (this.ids.size === 0 || !Array.isArray(params.planeDatas)) return params;
    return { ...params, planeDatas: params.planeDatas.filter((entry) => !this.ids.has(identityText(entry)!)) };
  }

  /**
   * After `failure`, a write that storage refused as full: leaves out one more window at a time, the
   * largest first, until `write` succeeds. Only windows `stored` does not hold yet are candidates:
   * one of them is what no longer fits, and a full storage cannot cost what it already held.
   * Answers undefined once a write succeeded; otherwise the last failure, with nothing more left out
   * (the new windows were not at fault, so they go in with the next write).
   */
  makeRoom(planeDatas: readonly unknown[], stored: readonly unknown[], write: () => unknown, failure: unknown): unknown {
    const tried: string[] = [];
    for (const entry of this.newEntriesLargestFirst(planeDatas, stored)) {
      const id = identityText(entry)!;
      this.ids.add(id);
      tried.push(id);
      failure = write();
      if (failure === undefined) {
        console.warn(
          "settings: storage is full; the remembered window",
          (entry as WindowRecord).workspaceKey,
          "is kept for this run only and left out of the stored settings",
        );
        return undefined;
      }
    }
    for (const id of tried) this.ids.delete(id);
    return failure;
  }

  private newEntriesLargestFirst(planeDatas: readonly unknown[], stored: readonly unknown[]): unknown[] {
    const storedIds = new Set(stored.map(identityText));
    return planeDatas
      .filter((entry) => identityText(entry) !== undefined && !storedIds.has(identityText(entry)) && !this.ids.has(identityText(entry)!))
      .map((entry) => ({ entry, size: JSON.stringify(entry).length }))
      .sort((a, b) => b.size - a.size)
      .map(({ entry }) => entry);
  }
}
