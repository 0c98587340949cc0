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
  // Capture, so that a handler stopping the event further down cannot hide it from the scene.
  for (const type of INPUT_EVENTS) target.addEventListener(type, listener, { capture: true, passive: true });
  return () => {
    for (const type of INPUT_EVENTS) target.removeEventListener(type, listener, { capture: true });
  };
}

/** How long after the window's last size change the page has settled into its new size. */
export const RESIZE_SETTLE_MS = 500;

/**
 * WebKitGTK workaround: when the window changes size (full screen left or entered), the engine
 * composites the whole page at its old place until something draws again, and the frame the
 * renderer draws for the new size can come before the page has settled into it (the window is
 * resized in steps). One more frame once the resizing has stopped puts the page where it is
 * laid out. Remove when the engine composites a resized page without a new frame.
 */
export function requestAfterResize(target: EventTarget, request: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const listener = () => {
    clearTimeout(timer);
    timer = setTimeout(request, RESIZE_SETTLE_MS);
  };
  target.addEventListener("resize", listener);
  return () => {
    clearTimeout(timer);
    target.removeEventListener("resize", listener);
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
