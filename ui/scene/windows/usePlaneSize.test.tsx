// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { Provider } from "react-redux";
import { createAppStore, initialWorkspaces, memoryStorage, selectActiveWorkspace, type WindowRecord } from "../../store";
import { usePlaneSize } from "./usePlaneSize";

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "log").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function mountApp2(planeDatas: WindowRecord[]) {
  const store = createAppStore(memoryStorage({ settings: JSON.stringify({ planeDatas }) }));
  const app2 = selectActiveWorkspace(store.getState()).windows[1];
  const wrapper = ({ children }: { children: ReactNode }) => <Provider store={store}>{children}</Provider>;
  const { result } = renderHook(() => usePlaneSize(app2)[0], { wrapper });
  return { store, app2, result };
}

const viewport = () => ({ width: window.innerWidth, height: window.innerHeight });

describe("usePlaneSize", () => {
  it.each([
    // 6 x 3 units are 2898 x 1449 pixels, taken to whole even pixels.
    ["6 x 3 comes back as its size", [6, 3], { width: 2898, height: 1450 }],
    ["6 x 2.3 (only widened) keeps the viewport's size", [6, 2.3], null],
  ] as const)("a window remembered at %s, and moves to its saved place 100 ms after creation", (_label, args, size) => {
    const saved = { x: 1, y: 2, z: -3 };
    const { store, app2, result } = mountApp2([{ ...initialWorkspaces[0].windows[1], position: saved, args: [...args] }]);
    expect(result.current).toEqual(viewport());

    act(() => void vi.advanceTimersByTime(99));
    expect(selectActiveWorkspace(store.getState()).windows[1].position).toEqual(app2.position);
    act(() => void vi.advanceTimersByTime(1));

    expect(selectActiveWorkspace(store.getState()).windows[1]).toMatchObject({ position: saved, args });
    expect(result.current).toEqual(size ?? viewport());
  });

  it("remembers every window of the workspace that was not remembered yet, right after creation", () => {
    const { store } = mountApp2([]);
    expect(store.getState().settings.params.planeDatas).toEqual([]);
    act(() => void vi.advanceTimersByTime(0));
    expect(store.getState().settings.params.planeDatas).toEqual(selectActiveWorkspace(store.getState()).windows);
  });
});
