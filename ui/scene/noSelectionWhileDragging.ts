/**
 * Refuses text selection from a press that starts a drag in the scene until the button is released:
 * the pointer passes over the titles and bodies of other windows, and the browser would select
 * their text all the way. Presses on a window's own text or boxes still select as usual. Returns
 * the function that takes the listeners off again.
 */
export function noSelectionWhileDragging(scene: HTMLElement): () => void {
  const page = scene.ownerDocument;
  const view = page.defaultView!;
  let dragging = false;
  // The canvas lets presses through, so a press on the scene itself (panning, resize handles) lands
  // on the scene's own element; a title bar's drag area moves its window.
  const press = ({ target }: MouseEvent) =>
    (dragging = target === scene || (target instanceof Element && target.closest("[data-drag-area]") !== null));
  const release = () => (dragging = false);
  const refuse = (event: Event) => {
    if (dragging) event.preventDefault();
  };
  scene.addEventListener("mousedown", press, true);
  page.addEventListener("selectstart", refuse, true);
  // Captured on the window: the release may come over anything, and a lost focus ends the press.
  view.addEventListener("mouseup", release, true);
  view.addEventListener("blur", release);
  return () => {
    scene.removeEventListener("mousedown", press, true);
    page.removeEventListener("selectstart", refuse, true);
    view.removeEventListener("mouseup", release, true);
    view.removeEventListener("blur", release);
  };
}
