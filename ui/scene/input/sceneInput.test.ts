// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { requestOnInput } from "../frame/frameRequests";
import { SceneInput } from "./sceneInput";

const mouse = (type: string, init: MouseEventInit = {}) => new MouseEvent(type, { bubbles: true, ...init });

function watched() {
  const input = new SceneInput();
  const stop = requestOnInput(window, input, () => {});
  return { input, stop };
}

describe("SceneInput", () => {
  it("holds the pointer, buttons and modifiers of the latest event, also of one a handler stopped", () => {
    const { input, stop } = watched();
    const inner = document.createElement("div");
    document.body.append(inner);
    inner.addEventListener("pointerdown", (e) => e.stopPropagation());
    inner.dispatchEvent(mouse("pointerdown", { clientX: 10, clientY: 20, buttons: 1, ctrlKey: true }));
    expect(input).toMatchObject({ pointer: { x: 10, y: 20 }, buttons: 1, control: true, shift: false });
    window.dispatchEvent(new KeyboardEvent("keyup", { key: "Control", ctrlKey: false }));
    document.body.dispatchEvent(mouse("pointermove", { clientX: 30, clientY: 40, buttons: 1, shiftKey: true }));
    expect(input).toMatchObject({ pointer: { x: 30, y: 40 }, buttons: 1, control: false, shift: true });
    stop();
    inner.remove();
  });

  it.each([
    ["leaving the page", () => document.body.dispatchEvent(mouse("pointerout", { relatedTarget: null })), null],
    ["moving onto another element", () => document.body.dispatchEvent(mouse("pointerout", { relatedTarget: document.documentElement })), { x: 5, y: 6 }],
    ["the page losing focus", () => window.dispatchEvent(new FocusEvent("blur")), null],
    ["an element losing focus", () => document.body.dispatchEvent(new FocusEvent("blur")), { x: 5, y: 6 }],
  ])("forgets the pointer on %s only when it is gone", (_name, happen, pointer) => {
    const { input, stop } = watched();
    document.body.dispatchEvent(mouse("pointermove", { clientX: 5, clientY: 6, ctrlKey: true }));
    happen();
    expect(input.pointer).toEqual(pointer);
    stop();
  });

  it("knows of no held key or button once the page lost focus (the key-up goes elsewhere)", () => {
    const { input, stop } = watched();
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "Control", ctrlKey: true }));
    document.body.dispatchEvent(mouse("pointerdown", { buttons: 1, ctrlKey: true }));
    window.dispatchEvent(new FocusEvent("blur"));
    expect(input).toMatchObject({ buttons: 0, control: false });
    stop();
  });

  it("tells its subscribers of presses, moves and releases until they unsubscribe", () => {
    const { input, stop } = watched();
    const seen: string[] = [];
    const offs = [
      input.onPress(() => seen.push(`press ${input.buttons}`)),
      input.onMove(() => seen.push(`move ${input.pointer?.x}`)),
      input.onRelease(() => seen.push(`release ${input.buttons}`)),
    ];
    document.body.dispatchEvent(mouse("pointerdown", { clientX: 1, buttons: 1 }));
    document.body.dispatchEvent(mouse("mousedown", { clientX: 1, buttons: 1 }));
    document.body.dispatchEvent(mouse("pointermove", { clientX: 2, buttons: 1 }));
    document.body.dispatchEvent(mouse("pointerup", { clientX: 2, buttons: 0 }));
    expect(seen).toEqual(["press 1", "move 2"]); // a drag takes its release before anyone hears of it
    document.body.dispatchEvent(mouse("mouseup", { clientX: 2, buttons: 0 }));
    offs.forEach((off) => off());
    document.body.dispatchEvent(mouse("mousedown", { buttons: 1 }));
    expect(seen).toEqual(["press 1", "move 2", "release 0"]);
    stop();
  });

  it("knows a press from its start until its release or a lost focus, and counts presses and releases", () => {
    const { input, stop } = watched();
    const seen = () => [input.pressed, input.pressChanges];
    document.body.dispatchEvent(mouse("mousedown"));
    expect(seen()).toEqual([true, 1]);
    document.body.dispatchEvent(mouse("mouseup"));
    expect(seen()).toEqual([false, 2]);
    document.body.dispatchEvent(mouse("mousedown"));
    window.dispatchEvent(new FocusEvent("blur"));
    expect(seen()).toEqual([false, 3]);
    stop();
  });

  it("hands its wheel subscribers a turn they may keep from the page, unless a handler stopped it on the way", () => {
    const { input, stop } = watched();
    const inner = document.createElement("div");
    document.body.append(inner);
    const heard: number[] = [];
    const off = input.onWheel((event) => {
      heard.push(event.deltaY);
      event.preventDefault();
    });
    const turn = (deltaY: number) => inner.dispatchEvent(new WheelEvent("wheel", { bubbles: true, cancelable: true, deltaY }));
    expect(turn(1)).toBe(false); // prevented
    const stopping = (event: Event) => event.stopPropagation();
    inner.addEventListener("wheel", stopping);
    expect(turn(2)).toBe(true);
    inner.removeEventListener("wheel", stopping);
    off();
    expect(turn(3)).toBe(true);
    expect(heard).toEqual([1]);
    stop();
    inner.remove();
  });
});
