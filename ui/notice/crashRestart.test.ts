import { describe, expect, it, vi } from "vitest";
import { noticeShown } from "./noticesSlice";
import { CRASH_RESTART_NOTICE, tellCrashRestart } from "./crashRestart";

describe("the notice of a restart after the page's process ended", () => {
  it.each([
    ["restarted", Promise.resolve(true), [[noticeShown({ text: CRASH_RESTART_NOTICE })]]],
    ["a normal start", Promise.resolve(false), []],
  ])("%s", async (_label, answer, calls) => {
    const dispatch = vi.fn();
    await tellCrashRestart(dispatch, () => answer);
    expect(dispatch.mock.calls).toEqual(calls);
  });

  it("keeps quiet when the host cannot be asked", async () => {
    const dispatch = vi.fn();
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    await tellCrashRestart(dispatch, () => Promise.reject("no host"));
    expect(dispatch).not.toHaveBeenCalled();
    expect(logged).toHaveBeenCalledWith("shell:restarted_after_crash failed:", "no host");
    logged.mockRestore();
  });
});
