// The layout's history: the steps the user took with windows, undone and redone through the store.
export {
  asLayoutStep,
  closedWindowReopened,
  layoutHistory,
  layoutRedone,
  layoutStepBegun,
  layoutStepEnded,
  layoutUndone,
} from "./layoutHistory";
export { UNDO_STEPS } from "./layoutSteps";
