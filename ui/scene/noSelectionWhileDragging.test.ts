// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { noSelectionWhileDragging } from "./noSelectionWhileDragging";
import { requestOnInput } from "./frame/frameRequests";
import { SceneInput } from "./input/sceneInput";

let stop = () => {};
let stopInput = () => {};
afterEach(() => {
  stop();
  stopInput();
});

function scene(resizing = () => false) {
  document.body.innerHTML = `
    <div id="scene">
      <div><div data-drag-area><span id="inArea"></span></div><span id="title">App - 2</span></div>
    </div>`;
  const element = document.getElementById("scene")!;
  const input = new SceneInput();
  stopInput = requestOnInput(window, input, () => {});
  stop = noSelectionWhileDragging(element, input, resizing);
  return { scene: element, stop, at: (selector: string) => element.querySelector(selector)! };
}

/** Whether a selection starting now would be refused. */
const refused = () => !document.dispatchEvent(new Event("selectstart", { bubbles: true, cancelable: true }));
const press = (target: Element) => target.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));


describe("noSelectionWhileDragging", () => {
  it("refuses selection from a press on the scene or a drag area until the release, and only then", () => {
    const page = scene();
    const steps: [string, () => void, boolean][] = [
      ["before any press", () => {}, false],
      ["press on the scene", () => press(page.scene), true],
      ["release", () => window.dispatchEvent(new MouseEvent("mouseup")), false],
      ["press inside a drag area", () => press(page.at("#inArea")), true],
      ["focus lost", () => window.dispatchEvent(new Event("blur")), false],
      ["press on a window's text", () => press(page.at("#title")), false],
    ];
    for (const [what, act, expected] of steps) {
      act();
      expect({ what, refused: refused() }).toEqual({ what, refused: expected });
    }
  });

  it("refuses selection from a press on a window's text that a resize handle took first", () => {
    let resizing = false;
    const page = scene(() => resizing);
    resizing = true;
    press(page.at("#title"));
    expect(refused()).toBe(true);
    window.dispatchEvent(new MouseEvent("mouseup"));
    resizing = false;
    press(page.at("#title"));
    expect(refused()).toBe(false);
  });

  it("lets selection alone once taken off", () => {
    const page = scene();
    press(page.scene);
    page.stop();
    expect(refused()).toBe(false);
  });
});
