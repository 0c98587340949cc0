import { describe, expect, it, vi } from "vitest";
import { noticeShown } from "../../notice/noticesSlice";
import { rollbackNotice, tellRollback } from "./rollbackNotice";

const NOTE = "The update to version 9.9.9 was rolled back: it exited with status 1 before loading its page";

describe("the notice of a rolled-back update", () => {
  it.each([
    ["a rollback", Promise.resolve(NOTE), [[noticeShown({ text: rollbackNotice(NOTE) })]]],
    ["none", Promise.resolve(null), []],
    ["an empty note", Promise.resolve(""), []],
  ])("%s", async (_label, answer, calls) => {
    const dispatch = vi.fn();
    await tellRollback(dispatch, () => answer);
    expect(dispatch.mock.calls).toEqual(calls);
  });

  it("keeps quiet when the host cannot be asked", async () => {
    const dispatch = vi.fn();
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await tellRollback(dispatch, () => Promise.reject("no host"));
    expect(dispatch).not.toHaveBeenCalled();
    expect(logged).toHaveBeenCalledWith("shell:update_rollback failed:", "no host");
    logged.mockRestore();
  });
});
