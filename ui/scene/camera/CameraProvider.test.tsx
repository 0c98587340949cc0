// @vitest-environment jsdom
import { describe, expect, it, vi } from "vitest";
import { act, render, renderHook } from "@testing-library/react";
import { useEffect } from "react";
import { CameraProvider, useCameraContext } from "./CameraProvider";

describe("useCameraContext", () => {
  it("fails outside a CameraProvider with its error text", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useCameraContext())).toThrow("useCameraContext must be used within a CameraProvider");
  });

  it("starts by resetting the store only and then calls the registered way home", () => {
    const home = vi.fn();
    const resetStore = vi.fn();
    let ctx: ReturnType<typeof useCameraContext> | undefined;
    function Probe() {
      ctx = useCameraContext();
      return null;
    }
    function Registers() {
      const { setGoHome } = useCameraContext();
      useEffect(() => setGoHome(home), [setGoHome]);
      return null;
    }
    const { rerender } = render(<CameraProvider><Probe /></CameraProvider>);
    ctx!.goHome(resetStore);
    expect(resetStore).toHaveBeenCalledOnce();
    act(() => rerender(<CameraProvider><Probe /><Registers /></CameraProvider>));
    expect(home).not.toHaveBeenCalled(); // stored, not called as a state updater
    ctx!.goHome(resetStore);
    expect(home).toHaveBeenCalledWith(resetStore);
  });
});
