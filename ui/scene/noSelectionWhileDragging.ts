import type { SceneInput } from "./input/sceneInput";

/**
 * Refuses text selection from a press that starts a drag in the scene until the button is released:
 * the pointer passes over the titles and bodies of other windows, and the browser would select
 * their text all the way. A press on a resize handle counts wherever it lands: half of each handle
 * lies over the window's own title and body (`resizing` tells, as the handle took the press
 * before the page's mouse press). Presses on a window's own text or boxes still select as usual.
 * Returns the function that takes the listeners off again.
 */
export function noSelectionWhileDragging(scene: HTMLElement, input: SceneInput, resizing: () => boolean): () => void {
  const page = scene.ownerDocument;
  let dragPress = false;
  // The canvas lets presses through, so a press on the scene itself (panning, resize handles) lands
  // on the scene's own element; a title bar's drag area moves its window.
  const stopPress = input.onPress(
    ({ target }) =>
      (dragPress =
        resizing() ||
        target === scene ||
        (target instanceof Element && scene.contains(target) && target.closest("[data-drag-area]") !== null)),
  );
  // The press ends at a release anywhere in the page, and when the page loses focus.
  const refuse = (event: Event) => {
    if (dragPress && input.pressed) event.preventDefault();
  };
  page.addEventListener("selectstart", refuse, true);
  return () => {
    stopPress();
    page.removeEventListener("selectstart", refuse, true);
  };
}
