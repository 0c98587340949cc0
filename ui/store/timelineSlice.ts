import { createSlice, type PayloadAction } from "@reduxjs/toolkit";
import { snapshotRestored } from "./workspaceSnapshot";

export interface YearMonth {
  year: number;
  month: number;
}

export interface TimelineState {
  startYear: number;
  endYear: number;
  timeStart: YearMonth;
  timeEnd: YearMonth;
}

// Taken once when the script loads: a reset after New Year still goes back to this year.
const loadYear = new Date().getFullYear();

export const initialTimelineState: TimelineState = {
  startYear: loadYear,
  endYear: loadYear,
  timeStart: { year: loadYear, month: 1 },
  timeEnd: { year: loadYear, month: 12 },
};

const timelineSlice = createSlice({
  name: "timeline",
  initialState: initialTimelineState,
  reducers: {
    setStartYear(state, action: PayloadAction<number>) {
      state.startYear = action.payload;
    },
    setEndYear(state, action: PayloadAction<number>) {
      state.endYear = action.payload;
    },
    setTimeStart(state, action: PayloadAction<YearMonth>) {
      state.timeStart = action.payload;
    },
    setTimeEnd(state, action: PayloadAction<YearMonth>) {
      state.timeEnd = action.payload;
    },
    resetTimeline() {
      return initialTimelineState;
    },
  },
  extraReducers: (builder) => builder.addCase(snapshotRestored, (_state, action) => action.payload.timeline),
});

export const { setStartYear, setEndYear, setTimeStart, setTimeEnd, resetTimeline } = timelineSlice.actions;
export const timelineReducer = timelineSlice.reducer;
