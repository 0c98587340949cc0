import { describe, expect, it, vi } from "vitest";
import { HOST_EVENT_TYPE } from "../bridge/hostEvents";
import { noticeShown } from "./noticesSlice";
import { SECRET_STORAGE_EVENT, secretStorageNotice, watchSecretStorage } from "./secretStorage";

const REASON = "no Secret Service is running on the session bus";

function hostEvent(target: EventTarget, detail: unknown, name = SECRET_STORAGE_EVENT) {
  target.dispatchEvent(new CustomEvent(HOST_EVENT_TYPE, { detail: JSON.stringify({ name, detail }) }));
}

describe("the notice that secrets cannot be stored", () => {
  it("says why once, whether the host answered before the page listened or sends the event later", async () => {
    const cases: { label: string; answer: string | null; events: unknown[] }[] = [
      { label: "known before the page listened", answer: REASON, events: [] },
      { label: "learnt after", answer: null, events: [{ reason: REASON }] },
      { label: "both ways", answer: REASON, events: [{ reason: REASON }, { reason: "later" }] },
      { label: "malformed events are no reason", answer: null, events: [{ reason: 5 }, "text", null, { reason: "" }] },
    ];
    for (const { label, answer, events } of cases) {
      const target = new EventTarget();
      const dispatch = vi.fn();
      watchSecretStorage(dispatch, () => Promise.resolve(answer), target);
      await Promise.resolve();
      for (const detail of events) hostEvent(target, detail);
      hostEvent(target, { reason: "other" }, "update");
      const expected = label.startsWith("malformed") ? [] : [[noticeShown({ text: secretStorageNotice(REASON) })]];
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
    expect(dispatch).toHaveBeenCalledTimes(1);
    logged.mockRestore();
  });
});
