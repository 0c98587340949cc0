// What makes the scene draw a frame besides its own running effects. Each watcher calls `request`
// and returns the function that stops watching.
import { INPUT_EVENTS, type SceneInput } from "../input/sceneInput";

interface WatchedStore {
  getState(): unknown;
  subscribe(listener: () => void): () => void;
}

/**
 * Any change of the store's state may be something the scene shows. A dispatch that changes
 * nothing keeps the same state object and draws nothing, so steps that publish the same value
 * every frame cannot keep frames coming.
 */
export function requestOnStoreChange(store: WatchedStore, request: () => void): () => void {
  let seen = store.getState();
  return store.subscribe(() => {
    const state = store.getState();
    if (state === seen) return;
    seen = state;
    request();
  });
}

/**
 * Input the camera and the windows answer to, anywhere on the page: handed to the scene's one
 * reader of input, then a frame is asked for.
 */
export function requestOnInput(target: EventTarget, input: SceneInput, request: () => void): () => void {
  const listener = (event: Event) => {
    input.take(event);
    request();
  };
  const wheel = (event: Event) => input.takeWheel(event as WheelEvent);
  // Capture, so that a handler stopping the event further down cannot hide it from the scene.
  for (const type of INPUT_EVENTS) target.addEventListener(type, listener, { capture: true, passive: true });
  target.addEventListener("wheel", wheel, { passive: false });
  return () => {
    for (const type of INPUT_EVENTS) target.removeEventListener(type, listener, { capture: true });
    target.removeEventListener("wheel", wheel);
  };
}

/**
 * The renderer rebuilds its state itself when a lost drawing context comes back, and uploads
 * every texture and buffer again on the next draw; with frames on demand nothing would ask for
 * that draw, and the canvas would stay blank until the next input.
 */
export function requestOnContextRestore(canvas: EventTarget, request: () => void): () => void {
  const listener = () => request();
  canvas.addEventListener("webglcontextrestored", listener);
  return () => canvas.removeEventListener("webglcontextrestored", listener);
}
