// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { SETTLE_FRAMES_MS, settleFrames } from "./settleFrames";

afterEach(() => vi.useRealTimers());

/** The last settling time: every settling frame has been asked for by then. */
const LAST_MS = SETTLE_FRAMES_MS[SETTLE_FRAMES_MS.length - 1];

// MutationObserver reports at the end of the current task's microtasks.
const reported = () => Promise.resolve();

function watch() {
  vi.useFakeTimers();
  const request = vi.fn();
  const settle = settleFrames(document.body, window, request);
  return { request, settle };
}

describe("frames after the page settles", () => {
  it.each<[string, () => void]>([
    ["a document change", () => document.body.append(document.createElement("p"))],
    ["a focus move", () => window.dispatchEvent(new FocusEvent("focusin"))],
    ["a finished transition", () => window.dispatchEvent(new Event("transitionend"))],
    ["a resized window", () => window.dispatchEvent(new Event("resize"))],
  ])("%s asks for a frame at each settling time after the last change, and no more", async (_, change) => {
    const { request, settle } = watch();
    change();
    await reported();
    vi.advanceTimersByTime(SETTLE_FRAMES_MS[0] - 1);
    expect(request).not.toHaveBeenCalled();
    vi.advanceTimersByTime(LAST_MS);
    expect(request).toHaveBeenCalledTimes(SETTLE_FRAMES_MS.length);
    settle.stop();
  });

  it("what a frame of the scene writes is drawn with it and is not a change: after motion and the settling frames an idle page draws nothing more", async () => {
    const { request, settle } = watch();
    // Frames of motion place the overlays again, in the same turn of script as the frame.
    for (let frame = 0; frame < 3; frame++) {
      document.body.style.transform = `translateX(${frame}px)`;
      settle.frameDrawn();
      await reported();
    }
    vi.advanceTimersByTime(10_000);
    expect(request).not.toHaveBeenCalled();

    document.body.append(document.createElement("p"));
    await reported();
    for (let frame = 0; frame < SETTLE_FRAMES_MS.length; frame++) {
      vi.advanceTimersToNextTimer();
      document.body.style.transform = `translateY(${frame}px)`;
      settle.frameDrawn();
      await reported();
    }
    vi.advanceTimersByTime(10_000);
    expect(request).toHaveBeenCalledTimes(SETTLE_FRAMES_MS.length);
    settle.stop();
  });

  it("a frame of the scene drawn while the page settles starts the wait again; a settling frame does not", async () => {
    const { request, settle } = watch();
    document.body.append(document.createElement("p"));
    await reported();
    vi.advanceTimersByTime(100);
    settle.frameDrawn(); // the frame the change asked for, drawn late
    vi.advanceTimersByTime(SETTLE_FRAMES_MS[0] - 1);
    expect(request).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(request).toHaveBeenCalledTimes(1);
    settle.frameDrawn(); // that settling frame
    vi.advanceTimersByTime(10_000);
    expect(request).toHaveBeenCalledTimes(SETTLE_FRAMES_MS.length);
    settle.stop();
  });

  it("frames that settling frames bring (the peek pass's check after each) book nothing more", async () => {
    const { request, settle } = watch();
    document.body.append(document.createElement("p"));
    await reported();
    settle.frameDrawn(); // the frame the change asked for
    for (let step = 0; step < 10; step++) {
      vi.advanceTimersToNextTimer();
      settle.frameDrawn(); // a settling frame
      vi.advanceTimersByTime(20);
      settle.frameDrawn(); // the check it booked
    }
    expect(request).toHaveBeenCalledTimes(SETTLE_FRAMES_MS.length);
    settle.stop();
  });

  it("a change made after a frame's turn of script still counts", async () => {
    const { request, settle } = watch();
    settle.frameDrawn();
    document.body.append(document.createElement("p"));
    await reported();
    vi.advanceTimersByTime(LAST_MS);
    expect(request).toHaveBeenCalledTimes(SETTLE_FRAMES_MS.length);
    settle.stop();
  });

  it("a change during the wait starts it again; stopping cancels it", async () => {
    const { request, settle } = watch();
    window.dispatchEvent(new Event("animationend"));
    vi.advanceTimersByTime(SETTLE_FRAMES_MS[0] - 10);
    document.body.append(document.createElement("p"));
    await reported();
    vi.advanceTimersByTime(SETTLE_FRAMES_MS[0] - 10);
    expect(request).not.toHaveBeenCalled();
    settle.stop();
    vi.advanceTimersByTime(10_000);
    expect(request).not.toHaveBeenCalled();
  });
});
