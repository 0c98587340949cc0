import { describe, expect, it } from "vitest";
import { KEYMAP, shortcutFor, type KeyLike } from "./keymap";

const press = (key: string, mods: Partial<KeyLike> = {}): KeyLike => ({
  key,
  code: mods.code ?? "",
  shiftKey: false,
  altKey: false,
  ctrlKey: false,
  metaKey: false,
  ...mods,
});

describe("shortcutFor", () => {
  it.each([
    [press("ArrowLeft"), { kind: "pan", dx: -100, dy: 0 }],
    [press("ArrowUp"), { kind: "pan", dx: 0, dy: -100 }],
    [press("ArrowDown", { shiftKey: true }), { kind: "pan", dx: 0, dy: 500 }],
    [press("+", { shiftKey: true }), { kind: "depth", direction: -1 }],
    [press("="), { kind: "depth", direction: -1 }],
    [press("PageUp"), { kind: "depth", direction: -1 }],
    [press("-"), { kind: "depth", direction: 1 }],
    [press("PageDown"), { kind: "depth", direction: 1 }],
    [press("Tab", { shiftKey: true }), { kind: "focusWindow", step: -1 }],
    // Shift+1 types "!" on one layout and another character on the next: the key's place decides.
    [press("!", { shiftKey: true, code: "Digit1" }), { kind: "fitAll" }],
    [press("\"", { shiftKey: true, code: "Digit2" }), { kind: "frameFocused" }],
    [press(")", { shiftKey: true, code: "Digit0" }), { kind: "actualSize" }],
    [press("#", { shiftKey: true, code: "Digit3" }), { kind: "overview" }],
    [press("ArrowRight", { altKey: true }), { kind: "moveAcross", dx: 0.25, dy: 0 }],
    [press("PageUp", { altKey: true }), { kind: "moveDepth", dz: -1 }],
    [press("ArrowDown", { altKey: true, shiftKey: true }), { kind: "resize", dw: 0, dh: 50 }],
    [press("ArrowLeft", { altKey: true, shiftKey: true }), { kind: "resize", dw: -50, dh: 0 }],
    [press("Delete"), { kind: "close" }],
    [press("c"), { kind: "borderColour" }],
    [press("F2"), { kind: "rename" }],
    [press("z", { ctrlKey: true }), { kind: "undo" }],
    [press("Z", { ctrlKey: true, shiftKey: true }), { kind: "redo" }],
    [press("T", { ctrlKey: true, shiftKey: true }), { kind: "reopenClosed" }],
    [press("k", { ctrlKey: true }), { kind: "launcher" }],
    [press("?", { shiftKey: true }), { kind: "shortcuts" }],
  ])("%o is %o", (event, action) => {
    expect(shortcutFor(event)?.action).toEqual(action);
  });

  it.each([
    ["a modifier the chord does not name", press("ArrowLeft", { ctrlKey: true })],
    ["Control+W, which closes the application", press("w", { ctrlKey: true })],
    ["a plain 1", press("1", { code: "Digit1" })],
    ["a key with Meta", press("/", { metaKey: true })],
    ["a letter", press("k")],
  ])("ignores %s", (_, event) => {
    expect(shortcutFor(event)).toBeNull();
  });

  it("gives every chord to one shortcut only", () => {
    const seen = new Map<string, string>();
    for (const shortcut of KEYMAP) {
      for (const chord of shortcut.chords) {
        const id = JSON.stringify([chord.key, chord.code, !!chord.shift, !!chord.alt, !!chord.control]);
        expect(seen.get(id), `${shortcut.keys} and ${seen.get(id)}`).toBeUndefined();
        seen.set(id, shortcut.keys);
      }
    }
  });
});
