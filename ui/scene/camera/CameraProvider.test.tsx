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

  it("starts with a reset that does nothing and then calls the registered one", () => {
    const reset = vi.fn();
    let ctx: ReturnType<typeof useCameraContext> | undefined;
    function Probe() {
      ctx = useCameraContext();
      return null;
    }
    function Registers() {
      const { setResetCamera } = useCameraContext();
      useEffect(() => setResetCamera(reset), [setResetCamera]);
      return null;
    }
    const { rerender } = render(<CameraProvider><Probe /></CameraProvider>);
    expect(() => ctx!.resetCamera()).not.toThrow();
    act(() => rerender(<CameraProvider><Probe /><Registers /></CameraProvider>));
    expect(reset).not.toHaveBeenCalled(); // stored, not called as a state updater
    ctx!.resetCamera();
    expect(reset).toHaveBeenCalledOnce();
  });
});
