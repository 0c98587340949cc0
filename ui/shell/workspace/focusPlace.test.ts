// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { focusPlace } from "./focusPlace";

describe("focusPlace", () => {
  document.body.innerHTML = `
    <section id="region"><div id="group" data-window-group="0:1"></div></section>
    <div data-window="w-site"><div data-window-body="w-site"><input id="field"><iframe id="page"></iframe></div></div>
    <div role="toolbar"><button id="button"></button><div><button id="launch"></button><div role="dialog"><input id="search"><button id="entry"></button></div></div></div>`;
  const region = document.getElementById("region");
  const at = (id: string) => focusPlace(document.getElementById(id), region);

  it.each([
    ["nothing focused", () => focusPlace(document.body, region), { kind: "workspace", window: null }],
    ["the region", () => at("region"), { kind: "workspace", window: null }],
    ["a window's group", () => at("group"), { kind: "workspace", window: "0:1" }],
    ["a field of a window", () => at("field"), { kind: "inside", window: "w-site" }],
    ["a window's embedded page", () => at("page"), { kind: "inside", window: "w-site" }],
    ["a toolbar button", () => at("button"), { kind: "toolbar" }],
    ["a toolbar button in its popup's wrapper", () => at("launch"), { kind: "toolbar" }],
    ["a text field of a toolbar popup", () => at("search"), { kind: "elsewhere" }],
    ["a button of a toolbar popup", () => at("entry"), { kind: "elsewhere" }],
  ])("%s", (_, place, expected) => {
    expect(place()).toEqual(expected);
  });
});
