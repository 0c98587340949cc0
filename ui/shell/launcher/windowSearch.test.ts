import { describe, expect, it } from "vitest";
import { foundWindows } from "./windowSearch";
import { workspaceTree } from "../../overview/workspaceTree";
import { win, workspace } from "../../overview/fixtures";

const site = { ...win("Budget"), src: "http://localhost:5902/sheet" };
const image = { ...win("Photo"), src: "data:image/png;base64,QUJD" };
const nodes = workspaceTree(
  [workspace(0, [win("Inbox"), win("Projects", 0, 5, -1, 101)]), workspace(1, [site, image, { ...win("Budget old"), show: false }])],
  (w) => w.title,
);
const found = (text: string) => foundWindows(nodes, text, (w) => w.title).map((f) => `${f.title} @ ${f.path}`);

describe("foundWindows", () => {
  it.each([
    ["a title, any case", "BUDGET", ["Budget @ Home › Projects"]],
    ["an address", "5902", ["Budget @ Home › Projects"]],
    ["a portal is a window too", "proj", ["Projects @ Home"]],
    ["never inside an image's data address", "QUJD", []],
    ["nothing for no text", "  ", []],
  ])("%s", (_name, text, expected) => {
    expect(found(text)).toEqual(expected);
  });
});
