import { afterEach, describe, expect, it, vi } from "vitest";
import { resetTimeline, setStartYear, timelineReducer } from "./timelineSlice";

afterEach(() => vi.useRealTimers());

describe("resetTimeline", () => {
  it("goes back to the year of the script's load, even after New Year", () => {
    const loadYear = new Date().getFullYear();
    vi.useFakeTimers();
    vi.setSystemTime(new Date(loadYear + 1, 0, 1, 0, 0, 1));
    const edited = timelineReducer(undefined, setStartYear(1999));
    const reset = timelineReducer(edited, resetTimeline());
    expect(reset).toEqual({
      startYear: loadYear,
      endYear: loadYear,
      timeStart: { year: loadYear, month: 1 },
      timeEnd: { year: loadYear, month: 12 },
    });
  });
});
