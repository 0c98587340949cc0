import { describe, expect, it } from "vitest";
import { NOT_SET_UP, type ProvisioningState, type ProvisioningStatus } from "./provisioningState";
import { noticeWhenServerStops, SERVER_STOPPED_ANSWERING } from "./serverStoppedNotice";

function fakeWatch() {
  let state: ProvisioningState = NOT_SET_UP;
  const listeners = new Set<() => void>();
  return {
    current: () => state,
    subscribe: (listener: () => void) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    move(status: ProvisioningStatus) {
      state = { ...state, sequence: state.sequence + 1, status };
      for (const listener of listeners) listener();
    },
  };
}

describe("a server that stops after it was ready", () => {
  it("is told once each time it goes from ready back to starting, and not while it first starts", () => {
    const watch = fakeWatch();
    const shown: unknown[] = [];
    const stop = noticeWhenServerStops((action) => shown.push(action.payload), watch);
    for (const status of ["installing", "starting", "ready", "ready", "starting", "failed", "starting", "ready", "starting"] as const) {
      watch.move(status);
    }
    expect(shown).toEqual([
      expect.objectContaining({ text: SERVER_STOPPED_ANSWERING }),
      expect.objectContaining({ text: SERVER_STOPPED_ANSWERING }),
    ]);
    stop();
    watch.move("ready");
    watch.move("starting");
    expect(shown).toHaveLength(2);
  });
});
