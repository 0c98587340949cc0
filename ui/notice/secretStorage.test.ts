import { describe, expect, it, vi } from "vitest";
import type { SecretStorageProblem } from "../bridge/commands";
import { HOST_EVENT_TYPE } from "../bridge/hostEvents";
import { noticeShown } from "./noticesSlice";
import { SECRET_STORAGE_EVENT, secretStorageNotice, watchSecretStorage } from "./secretStorage";

const REASON = "no Secret Service is running on the session bus";
const UNAVAILABLE = { reason: REASON, keptInFile: false };

function hostEvent(target: EventTarget, detail: unknown, name = SECRET_STORAGE_EVENT) {
  target.dispatchEvent(new CustomEvent(HOST_EVENT_TYPE, { detail: JSON.stringify({ name, detail }) }));
}

describe("the notice that secrets cannot be stored", () => {
  it("says what happens to the secret: made up for the run when the keyring is unusable, kept where it was when refused", () => {
    expect(secretStorageNotice(UNAVAILABLE)).toBe(
      "Secrets cannot be stored in your keyring: no Secret Service is running on the session bus. " +
        "The document server's secret lasts until the application closes, and the next start makes a new one.",
    );
    const refused =
      "the value of release_access_token in the settings file cannot be moved into the keyring (it holds a NUL " +
      "character), so it stays in the settings file";
    expect(secretStorageNotice({ reason: refused, keptInFile: true })).toBe(
      "The value of release_access_token in the settings file cannot be moved into the keyring (it holds a NUL " +
        "character), so it stays in the settings file. Nothing was deleted, and the application keeps using it from there.",
    );
  });

  it("says why once, whether the host answered before the page listened or sends the event later", async () => {
    const cases: { label: string; answer: unknown; events: unknown[] }[] = [
      { label: "known before the page listened", answer: UNAVAILABLE, events: [] },
      { label: "learnt after", answer: null, events: [UNAVAILABLE] },
      { label: "both ways", answer: UNAVAILABLE, events: [UNAVAILABLE, { reason: "later", keptInFile: true }] },
      { label: "malformed events are no reason", answer: null, events: [{ reason: 5 }, "text", null, { reason: "" }] },
    ];
    for (const { label, answer, events } of cases) {
      const target = new EventTarget();
      const dispatch = vi.fn();
      watchSecretStorage(dispatch, () => Promise.resolve(answer as SecretStorageProblem | null), target);
      await Promise.resolve();
      for (const detail of events) hostEvent(target, detail);
      hostEvent(target, { reason: "other" }, "update");
      const expected = label.startsWith("malformed") ? [] : [[noticeShown({ text: secretStorageNotice(UNAVAILABLE) })]];
      expect({ label, calls: dispatch.mock.calls }).toEqual({ label, calls: expected });
    }
  });

  it("keeps quiet when the host cannot be asked, and still hears the event", async () => {
    const target = new EventTarget();
    const dispatch = vi.fn();
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    watchSecretStorage(dispatch, () => Promise.reject("no host"), target);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(dispatch).not.toHaveBeenCalled();
    expect(logged).toHaveBeenCalledWith("shell:secret_storage_problem failed:", "no host");
    hostEvent(target, { reason: REASON });
    expect(dispatch).toHaveBeenCalledWith(noticeShown({ text: secretStorageNotice(UNAVAILABLE) }));
    logged.mockRestore();
  });
});
