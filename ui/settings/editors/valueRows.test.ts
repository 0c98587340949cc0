import { describe, expect, it } from "vitest";
import { displayed, numberFromText, PEEK_ROWS, readTyped, storedValue, VALUE_EDITORS, type ValueRow } from "./valueRows";

const row = (tab: string, index = 0): ValueRow => VALUE_EDITORS[tab].rows[index];
const { coefficientWindowPeeking: coefficientRow, differenceBetweenWindowPeeking: differenceRow } = PEEK_ROWS;

describe("value rows: from a control's text to the stored value and back", () => {
  it.each([
    ["CameraNav typed 25 (pinned at 0.02, shown 20)", row("CameraNav"), "25", 0.02, 20],
    ["CameraNav typed -5", row("CameraNav"), "-5", 0, 0],
    ["CameraNav slider at 10", row("CameraNav"), "10", 0.01, 10],
    ["CameraNav slider at 15", row("CameraNav", 2), "15", 0.015, 15],
    ["TitleFontSize typed 40", row("TitleFontSize"), "40", 36, 36],
    ["TitleFontSize typed 10", row("TitleFontSize"), "10", 16, 16],
    ["ZoomInertia typed 1", row("ZoomInertiaSettings"), "1", 0.015, 1.5],
    ["ZoomInertia typed 50", row("ZoomInertiaSettings"), "50", 0.3, 30],
    ["ZoomInertia slider at 15", row("ZoomInertiaSettings"), "15", 0.15, 15],
    ["peeking coefficient typed 0.5", coefficientRow, "0.5", 0.7, 0.7],
    ["peeking trigger typed 400", differenceRow, "400", 300, 300],
    ["DefaultWinLoc Z slider at 10", row("DefaultWinLoc", 1), "10", -10, 10],
    ["MoveOffScreen slider at 0", row("MoveOffScreen"), "0", 0, 0],
    ["MoveOffScreen slider at 7", row("MoveOffScreen"), "7", 0.07, 7],
    ["MagneticRepulsion typed 12 (no bound)", row("MagneticRepulsion"), "12", 12, 12],
    ["MoveOffDistance emptied", row("MoveOffDistance"), "", 0, 0],
  ])("%s", (_case, valueRow, text, stored, shownAfter) => {
    const value = storedValue(valueRow, numberFromText(text));
    expect(value).toBeCloseTo(stored, 12);
    expect(displayed(valueRow.shown(value))).toBe(shownAfter);
  });

  it("text that is no number stays not-a-number, also through a bound", () => {
    expect(storedValue(row("MagneticRepulsion"), numberFromText("abc"))).toBeNaN();
    expect(storedValue(row("TitleFontSize"), numberFromText("abc"))).toBeNaN();
    expect(storedValue(row("CameraNav"), numberFromText("x"))).toBeNaN();
  });

  it("shows the stored default location depth as its magnitude", () => {
    expect(row("DefaultWinLoc", 1).shown(-6)).toBe(6);
  });
});

describe("readTyped: only text that is a finite number is taken", () => {
  it.each([
    ["12.5", { kind: "number", value: 12.5 }],
    ["", { kind: "number", value: 0 }],
    ["1.", { kind: "number", value: 1 }],
    ["-5", { kind: "number", value: -5 }],
    ["-", { kind: "unfinished" }],
    [".", { kind: "unfinished" }],
    ["-.", { kind: "unfinished" }],
    ["1e", { kind: "unfinished" }],
    ["2.5e-", { kind: "unfinished" }],
    ["abc", { kind: "refused" }],
    ["12a", { kind: "refused" }],
    ["e", { kind: "refused" }],
    ["Infinity", { kind: "refused" }],
    ["1e999", { kind: "refused" }],
  ])("%j", (text, expected) => {
    expect(readTyped(text)).toEqual(expected);
  });
});
