// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { holdFocus } from "./holdFocus";

afterEach(() => {
  document.body.replaceChildren();
});

/** Builds the page from markup; every element with an id is reachable as `el.id`. */
function page(markup: string): Record<string, HTMLElement> {
  document.body.innerHTML = markup;
  return new Proxy({}, { get: (_target, id: string) => document.getElementById(id)! });
}

/** Presses a key where the focus is; true when the page let it do its default. */
function press(key: string, shiftKey = false): boolean {
  const target = document.activeElement ?? document.body;
  return target.dispatchEvent(new KeyboardEvent("keydown", { key, shiftKey, bubbles: true, cancelable: true }));
}

const focused = () => document.activeElement?.id;

describe("holdFocus", () => {
  it("takes the focus, keeps Tab inside in both directions, and gives it back to the opener", async () => {
    const el = page(`
      <button id="opener">open</button>
      <div id="popup">
        <input id="search">
        <button id="off" disabled>off</button>
        <button id="skipped" tabindex="-1">skipped</button>
        <div id="hidden" inert><button id="inert">inert</button></div>
        <button id="close">close</button>
      </div>
      <button id="after">after</button>`);
    el.opener.focus();
    const release = holdFocus(el.popup, { onEscape: () => {} });
    expect(focused()).toBe("search");
    const steps: [boolean, string][] = [
      [false, "close"],
      [false, "search"],
      [true, "close"],
      [true, "search"],
    ];
    for (const [shift, expected] of steps) {
      expect(press("Tab", shift)).toBe(false);
      expect(focused()).toBe(expected);
    }
    release();
    await Promise.resolve();
    expect(focused()).toBe("opener");
  });

  it("focuses the given control first, or the popup itself when it has no control", () => {
    const el = page(`<div id="popup"><button id="a">a</button><button id="b">b</button></div><div id="empty"></div>`);
    holdFocus(el.popup, { onEscape: () => {}, initial: el.b });
    expect(focused()).toBe("b");
    holdFocus(el.empty, { onEscape: () => {} });
    expect(focused()).toBe("empty");
    press("Tab");
    expect(focused()).toBe("empty");
  });

  it.each([
    ["the focus inside the popup", (el: Record<string, HTMLElement>) => el.inside.focus(), "opener"],
    ["the focus lost with the popup", (el: Record<string, HTMLElement>) => el.popup.remove(), "opener"],
    ["a press elsewhere that took the focus", (el: Record<string, HTMLElement>) => el.elsewhere.focus(), "elsewhere"],
    ["an opener gone meanwhile", (el: Record<string, HTMLElement>) => el.opener.remove(), "inside"],
  ])("on release with %s the focus goes to %s", async (_case, before, expected) => {
    const el = page(`<button id="opener">o</button><div id="popup"><button id="inside">i</button></div><button id="elsewhere">e</button>`);
    el.opener.focus();
    const release = holdFocus(el.popup, { onEscape: () => {} });
    before(el);
    release();
    await Promise.resolve();
    expect(focused()).toBe(expected);
  });

  it("closes on Escape; a popup inside another answers its keys alone", () => {
    const el = page(`
      <div id="menu">
        <div role="menuitem" tabindex="0" id="custom">Custom</div>
        <div id="submenu">
          <button role="menuitem" id="top">top</button>
          <button role="menuitem" id="bot">bot</button>
        </div>
        <div role="menuitem" tabindex="0" id="light">Light</div>
      </div>`);
    const closed: string[] = [];
    holdFocus(el.menu, { onEscape: () => closed.push("menu"), items: "[role=menuitem]" });
    holdFocus(el.submenu, { onEscape: () => closed.push("submenu"), items: "[role=menuitem]" });
    expect(focused()).toBe("top");
    press("Tab");
    expect(focused()).toBe("bot");
    press("Tab");
    expect(focused()).toBe("top");
    press("ArrowUp");
    expect(focused()).toBe("bot");
    press("Escape");
    expect(closed).toEqual(["submenu"]);

    el.custom.focus();
    // The outer menu's arrows skip the inner popup's entries.
    const arrows: [string, string][] = [
      ["ArrowDown", "light"],
      ["ArrowDown", "custom"],
      ["ArrowUp", "light"],
      ["Home", "custom"],
      ["End", "light"],
    ];
    for (const [key, expected] of arrows) {
      press(key);
      expect({ key, focused: focused() }).toEqual({ key, focused: expected });
    }
    press("Escape");
    expect(closed).toEqual(["submenu", "menu"]);
  });

  it("leaves arrow keys to controls that are not its entries, and keys already handled alone", () => {
    const el = page(`<div id="popup"><div role="slider" tabindex="0" id="slider"></div><div role="menuitem" tabindex="0" id="item"></div></div>`);
    let escapes = 0;
    holdFocus(el.popup, { onEscape: () => escapes++, items: "[role=menuitem]" });
    expect(focused()).toBe("slider");
    expect(press("ArrowDown")).toBe(true);
    expect(focused()).toBe("slider");
    el.slider.addEventListener("keydown", (event) => event.preventDefault());
    press("Escape");
    expect(escapes).toBe(0);
  });
});
