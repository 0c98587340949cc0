import { describe, expect, it } from "vitest";
import { initialApps } from "../../store";
import { openingFor } from "./titleTable";

describe("openingFor", () => {
  it.each([
    ["Only Office - Document", { kind: "newDocument", fileExt: "docx", fileType: "docx" }],
    ["Only Office - Sheets", { kind: "newDocument", fileExt: "xlsx", fileType: "sheets" }],
    ["Open File", { kind: "openFile" }],
    ["Yardi", { kind: "site", address: "http://localhost:5901/" }],
    ["Google", { kind: "site", address: "http://localhost:5902/" }],
    ["Datto", { kind: "site", address: "http://localhost:5903/" }],
    ["Anaplan", { kind: "site", address: "http://localhost:5904" }],
    ["Real Page", { kind: "site", address: "http://localhost:5905/" }],
    ["Wall Street Journal", { kind: "site", address: "http://localhost:5906/" }],
    ["Costar", { kind: "site", address: "http://localhost:5907/" }],
    ["Youtube", { kind: "site", address: "http://localhost:5908/" }],
    ["Project TimeLine", { kind: "site", address: "http://localhost:5909/" }],
    ["Income Statement", { kind: "site", address: "http://localhost:5910/" }],
    ["Property Design", { kind: "site", address: "http://localhost:5911/" }],
    ["Blueprint", { kind: "site", address: "http://localhost:5912/" }],
    ["New Portal", { kind: "portal" }],
  ])("%s", (title, opening) => {
    expect(openingFor(title)).toEqual(opening);
  });

  it("opens nothing for any other title, inherited object keys and the uploaded-document title included", () => {
    for (const title of ["Settings", "Only Office", "google", "constructor", "toString", ""]) {
      expect(openingFor(title), title).toBeUndefined();
    }
  });

  it("opens every listed catalog entry: none is silent", () => {
    const silent = initialApps.filter((entry) => !entry.hideInAppList && !openingFor(entry.name)).map((entry) => entry.name);
    expect(silent).toEqual([]);
  });

  it("opens the user's shortcuts by their title, never in place of a title of its own", () => {
    const shortcuts = [
      { title: "Wiki", address: "http://localhost:6001/" },
      { title: "Google", address: "http://example.test/" },
    ];
    expect(openingFor("Wiki", shortcuts)).toEqual({ kind: "site", address: "http://localhost:6001/" });
    expect(openingFor("Google", shortcuts)).toEqual({ kind: "site", address: "http://localhost:5902/" });
    expect(openingFor("wiki", shortcuts)).toBeUndefined();
  });
});
