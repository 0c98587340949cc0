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
    ["New Portal", { kind: "portal" }],
  ])("%s", (title, opening) => {
    expect(openingFor(title)).toEqual(opening);
  });

  it("opens nothing for any other title, inherited object keys and the uploaded-document title included", () => {
    for (const title of ["Project TimeLine", "Income Statement", "Property Design", "Blueprint", "Settings", "Only Office", "google", "constructor", "toString", ""]) {
      expect(openingFor(title), title).toBeUndefined();
    }
  });

  it("knows every catalog entry it should, and only those", () => {
    const opened = initialApps.filter((entry) => openingFor(entry.name)).map((entry) => entry.name);
    expect(opened).toEqual(["New Portal", "Only Office - Document", "Only Office - Sheets", "Google", "Open File"]);
  });
});
