import { describe, expect, it } from "vitest";
import { initialIsMainState, isMainReducer, setQuickNavItems, setSelectItem, setTab } from "./isMainSlice";

describe("quick navigation", () => {
  it.each([
    ["statement", ["A", "B"], ["All"], "B", "All"],
    ["budget", ["All"], ["A", "B"], "All", "B"],
    ["other", ["All"], ["All"], "All", "All"],
  ])("on tab %s edits only that tab's list", (tab, statementItems, budgetItems, statementPick, budgetPick) => {
    let state = isMainReducer(initialIsMainState, setTab(tab));
    state = isMainReducer(state, setQuickNavItems(["A", "B"]));
    state = isMainReducer(state, setSelectItem("B"));
    expect(state.quickNav).toEqual({
      statement: { itemsList: statementItems, selectItem: statementPick },
      budToAct: { itemsList: budgetItems, selectItem: budgetPick },
    });
  });
});
