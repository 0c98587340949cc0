/** What an update check found: the two versions to show, or why there is nothing to compare. */
export type CheckOutcome =
  | { kind: "upToDate"; current: string }
  | { kind: "offer"; current: string; latest: string }
  | { kind: "failed"; reason: string };

type Which = "current" | "latest";

/** One version as the answers so far gave it: its text, or why no answer gave one. */
interface VersionRead {
  text: string;
  /** The last failed query's text, while no text is known. */
  error?: string;
}

const WHAT: Record<Which, { failed: string; empty: string }> = {
  current: {
    failed: "The version of this application could not be read: ",
    empty: "The host gave no version for this application.",
  },
  latest: {
    failed: "The newest version could not be read from the release server: ",
    empty: "The release server gave no version.",
  },
};

/** A rejection's value as text: the host rejects with its error text. */
export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  return error instanceof Error ? error.message : String(error);
}

/**
 * The running and the newest version as their queries answered, and the queries still under way. A
 * failed query leaves a text already known in place; an empty text counts as no version.
 */
export class VersionBook {
  private readonly read: Record<Which, VersionRead> = { current: { text: "" }, latest: { text: "" } };
  private readonly underWay: Record<Which, Set<Promise<void>>> = { current: new Set(), latest: new Set() };

  track(which: Which, query: Promise<string>): void {
    const settled: Promise<void> = query
      .then(
        (text) => void (this.read[which] = { text }),
        (error: unknown) => {
          if (!this.read[which].text) this.read[which] = { text: "", error: errorText(error) };
        },
      )
      .finally(() => this.underWay[which].delete(settled));
    this.underWay[which].add(settled);
  }

  text(which: Which): string {
    return this.read[which].text;
  }

  private missing(): Which[] {
    return (["latest", "current"] as const).filter((which) => !this.read[which].text);
  }

  /** False while a version that is not known yet may still come with a query under way. */
  ready(): boolean {
    return this.missing().every((which) => this.underWay[which].size === 0);
  }

  /** Resolves once the queries under way for versions not known yet have answered. */
  async settled(): Promise<void> {
    await Promise.all(this.missing().flatMap((which) => [...this.underWay[which]]));
  }

  /**
   * The check's outcome from what is known now. Texts are compared as they are (1.0 and 1.0.0
   * differ). Without both versions nothing can be compared, and an offer of an unknown version
   * could only fail, so the outcome is the reason.
   */
  outcome(): CheckOutcome {
    const [missing] = this.missing();
    if (missing) {
      const { error } = this.read[missing];
      return { kind: "failed", reason: error === undefined ? WHAT[missing].empty : WHAT[missing].failed + error };
    }
    const current = this.read.current.text;
    const latest = this.read.latest.text;
    return current === latest ? { kind: "upToDate", current } : { kind: "offer", current, latest };
  }
}
