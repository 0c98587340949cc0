/**
 * The update's steps as the host reports them while it installs (the host event `update_progress`), and the
 * words and bar position the progress dialog shows for each.
 */

export const UPDATE_PROGRESS_EVENT = "update_progress";

export type UpdateStep = "downloading" | "verifying" | "installing" | "restarting";

export interface UpdateProgress {
  step: UpdateStep;
  /** Bytes of the archive received and its declared size, while downloading. */
  received?: number;
  total?: number;
}

const STEPS: readonly UpdateStep[] = ["downloading", "verifying", "installing", "restarting"];
const LABELS: Record<UpdateStep, string> = {
  downloading: "Downloading",
  verifying: "Verifying",
  installing: "Installing",
  restarting: "Restarting",
};

const isCount = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value) && value >= 0;

/** The progress an event's detail carries, or null for anything else. */
export function readUpdateProgress(detail: unknown): UpdateProgress | null {
  if (typeof detail !== "object" || detail === null) return null;
  const { step, received, total } = detail as Record<string, unknown>;
  if (!STEPS.includes(step as UpdateStep)) return null;
  if (isCount(received) && isCount(total) && total > 0) return { step: step as UpdateStep, received, total };
  return { step: step as UpdateStep };
}

/** A size in bytes as people read it: "512 B", "1.5 kB", "12.3 MB", "1.1 GB". */
export function formatBytes(bytes: number): string {
  if (bytes < 1000) return `${bytes} B`;
  const units = ["kB", "MB", "GB", "TB"];
  let value = bytes;
  let unit = -1;
  // 999.96 kB would read as "1000.0 kB".
  while (value >= 999.95 && unit < units.length - 1) {
    value /= 1000;
    unit += 1;
  }
  return `${value.toFixed(1)} ${units[unit]}`;
}

/** The dialog's line: "Downloading 1.5 MB of 12.3 MB", "Verifying", "Installing", "Restarting". */
export function progressLabel(progress: UpdateProgress): string {
  const label = LABELS[progress.step];
  if (progress.step !== "downloading" || progress.total === undefined || progress.received === undefined) return label;
  return `${label} ${formatBytes(Math.min(progress.received, progress.total))} of ${formatBytes(progress.total)}`;
}

/** Where the bar stands, 0 to 1: the share downloaded, full once the download is done. */
export function progressShare(progress: UpdateProgress): number {
  if (progress.step !== "downloading") return 1;
  if (!progress.total || progress.received === undefined) return 0;
  return Math.min(1, progress.received / progress.total);
}
