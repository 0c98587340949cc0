import { describe, expect, it } from "vitest";
import { defaultSettingsParams } from "../../store";
import { configText, importedParams } from "./configTransfer";

describe("configuration import", () => {
  it.each([
    ['{"sensitivity": 7}', 7],
    ['{"sensitivity": 7.9}', 7],
    ['{"sensitivity": "7"}', 7],
    ['{"sensitivity": 1}', 1],
    ['{"sensitivity": 10}', 10],
    ['{"sensitivity": 12}', 5],
    ['{"sensitivity": 0}', 5],
    ['{"sensitivity": -3}', 5],
    ['{"sensitivity": true}', 5],
    ['{"sensitivity": ""}', 5],
    ['{"sensitivity": "seven"}', 5],
    ["{}", 5],
    ["[7]", 5],
    ['"text"', 5],
  ])("%s stores the record with sensitivity %d", (text, sensitivity) => {
    expect(importedParams(defaultSettingsParams, text)).toEqual({ ...defaultSettingsParams, sensitivity });
  });

  it.each(["plain words", "", "null", "{"])("%j applies nothing", (text) => {
    expect(importedParams(defaultSettingsParams, text)).toBeNull();
  });

  it("takes nothing but the sensitivity", () => {
    const applied = importedParams(defaultSettingsParams, '{"sensitivity": 3, "titleFontSize": 30, "theme": "dark"}');
    expect(applied).toEqual({ ...defaultSettingsParams, sensitivity: 3 });
  });

  it("shows the record with three-space indentation, keys in the record's order", () => {
    const text = configText(defaultSettingsParams);
    expect(text.split("\n")[1]).toBe('   "isFullScreen": false,');
    expect(Object.keys(JSON.parse(text))).toEqual(Object.keys(defaultSettingsParams));
    expect(text).toContain('\n   "mrDistances": {\n      "x": 1.8,');
  });
});
