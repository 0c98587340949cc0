import { describe, expect, it } from "vitest";
import { VersionBook } from "./updateCheck";

/** A query the test answers when it likes. */
function query() {
  let answer!: (text: string) => void;
  let fail!: (error: unknown) => void;
  const promise = new Promise<string>((resolve, reject) => {
    answer = resolve;
    fail = reject;
  });
  return { promise, answer, fail };
}

/** A book whose queries answered (a text) or failed ({ error }). */
async function bookWith(current: string | { error: unknown }, ...latest: (string | { error: unknown })[]) {
  const book = new VersionBook();
  for (const [which, answer] of [["current", current] as const, ...latest.map((l) => ["latest", l] as const)]) {
    book.track(which, typeof answer === "string" ? Promise.resolve(answer) : Promise.reject(answer.error));
    await book.settled();
  }
  return book;
}

describe("VersionBook: the outcome of a check", () => {
  it.each([
    ["equal texts", "1.0.0", ["1.0.0"], { kind: "upToDate", current: "1.0.0" }],
    ["different texts", "0.0.25", ["0.0.26"], { kind: "offer", current: "0.0.25", latest: "0.0.26" }],
    ["texts, not numbers, are compared", "1.0", ["1.0.0"], { kind: "offer", current: "1.0", latest: "1.0.0" }],
    [
      "no release server",
      "0.0.25",
      [{ error: "Missing setting: release_server_url" }],
      { kind: "failed", reason: "The newest version could not be read from the release server: Missing setting: release_server_url" },
    ],
    ["a later failure keeps the version an earlier answer gave", "0.0.25", ["0.0.26", { error: "timeout" }], { kind: "offer", current: "0.0.25", latest: "0.0.26" }],
    ["the last of several failures is the reason", "0.0.25", [{ error: "first" }, { error: "second" }], { kind: "failed", reason: "The newest version could not be read from the release server: second" }],
    ["an empty answer", "0.0.25", [""], { kind: "failed", reason: "The release server gave no version." }],
    [
      "the running version unknown",
      { error: new Error("the host bridge is not available") },
      ["0.0.26"],
      { kind: "failed", reason: "The version of this application could not be read: the host bridge is not available" },
    ],
  ])("%s", async (_case, current, latest, expected) => {
    expect((await bookWith(current, ...latest)).outcome()).toEqual(expected);
  });

  it("waits for a query under way only while the version it would give is not known", async () => {
    const book = await bookWith("0.0.25");
    const first = query();
    book.track("latest", first.promise);
    expect(book.ready()).toBe(false);
    let settled = false;
    const waiting = book.settled().then(() => (settled = true));
    await Promise.resolve();
    expect(settled).toBe(false);
    first.answer("0.0.26");
    await waiting;
    expect(book.outcome()).toEqual({ kind: "offer", current: "0.0.25", latest: "0.0.26" });

    // Known now: a new query that never answers does not hold up the check.
    book.track("latest", query().promise);
    expect(book.ready()).toBe(true);
    await book.settled();
  });
});
