import { createSlice, type PayloadAction } from "@reduxjs/toolkit";

export interface QuickNavEntry {
  itemsList: string[];
  selectItem: string;
}

export interface IsMainState {
  tab: string;
  tFilter: unknown;
  quickNav: { statement: QuickNavEntry; budToAct: QuickNavEntry };
}

export const initialIsMainState: IsMainState = {
  tab: "statement",
  tFilter: null,
  quickNav: {
    statement: { itemsList: ["All"], selectItem: "All" },
    budToAct: { itemsList: ["All"], selectItem: "All" },
  },
};

/** The quick-navigation entry the current tab edits; none for any other tab. */
function quickNavOfTab(state: IsMainState): QuickNavEntry | undefined {
  if (state.tab === "statement") return state.quickNav.statement;
  if (state.tab === "budget") return state.quickNav.budToAct;
  return undefined;
}

const isMainSlice = createSlice({
  name: "IS_main",
  initialState: initialIsMainState,
  reducers: {
    setTab(state, action: PayloadAction<string>) {
      state.tab = action.payload;
    },
    setT_Filter(state, action: PayloadAction<unknown>) {
      state.tFilter = action.payload;
    },
    setQuickNavItems(state, action: PayloadAction<string[]>) {
      const entry = quickNavOfTab(state);
      if (entry) entry.itemsList = action.payload;
    },
    setSelectItem(state, action: PayloadAction<string>) {
      const entry = quickNavOfTab(state);
      if (entry) entry.selectItem = action.payload;
    },
  },
});

export const { setTab, setT_Filter, setQuickNavItems, setSelectItem } = isMainSlice.actions;
export const isMainReducer = isMainSlice.reducer;
