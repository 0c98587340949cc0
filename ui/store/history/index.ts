// The layout's history: the steps the user took with windows, undone and redone through the store.
export {
  asLayoutStep,
  closedWindowReopened,
  layoutHistory,
  layoutHistoryReducer,
  layoutRedone,
  layoutStepBegun,
  layoutStepEnded,
  layoutUndone,
  type LayoutHistoryState,
} from "./layoutHistory";
export { UNDO_STEPS } from "./layoutSteps";
