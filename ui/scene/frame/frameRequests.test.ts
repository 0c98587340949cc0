// @vitest-environment jsdom
import { describe, expect, it, vi } from "vitest";
import { createAppStore, setIsMoving, setNavBlocked } from "../../store";
import { requestOnContextRestore, requestOnInput, requestOnStoreChange } from "./frameRequests";
import { SceneInput } from "../input/sceneInput";

const memoryStore = () => createAppStore({ getItem: () => null, setItem: () => {} });

describe("frame requests", () => {
  it("a store change requests a frame; a dispatch that changes nothing does not", () => {
    const store = memoryStore();
    const request = vi.fn();
    const stop = requestOnStoreChange(store, request);
    store.dispatch(setIsMoving({ type: "camera", value: "none" })); // already "none"
    expect(request).not.toHaveBeenCalled();
    store.dispatch(setNavBlocked(true));
    expect(request).toHaveBeenCalledTimes(1);
    stop();
    store.dispatch(setNavBlocked(false));
    expect(request).toHaveBeenCalledTimes(1);
  });

  it("wheel, pointer and key input request a frame, also when a handler stops it; other events do not", () => {
    const request = vi.fn();
    const stop = requestOnInput(window, new SceneInput(), request);
    const inner = document.createElement("div");
    document.body.append(inner);
    inner.addEventListener("pointerdown", (e) => e.stopPropagation());
    inner.dispatchEvent(new Event("pointerdown", { bubbles: true }));
    window.dispatchEvent(new Event("wheel"));
    window.dispatchEvent(new Event("scroll"));
    window.dispatchEvent(new Event("focus"));
    expect(request).toHaveBeenCalledTimes(2);
    stop();
    window.dispatchEvent(new Event("wheel"));
    expect(request).toHaveBeenCalledTimes(2);
  });

  it("a restored drawing context requests a frame", () => {
    const canvas = document.createElement("canvas");
    const request = vi.fn();
    requestOnContextRestore(canvas, request);
    canvas.dispatchEvent(new Event("webglcontextlost"));
    expect(request).not.toHaveBeenCalled();
    canvas.dispatchEvent(new Event("webglcontextrestored"));
    expect(request).toHaveBeenCalledTimes(1);
  });
});
