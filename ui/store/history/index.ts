// The layout's history: the steps the user took with windows, and Home's reset, undone and redone through the store.
export {
  asLayoutStep,
  closedWindowReopened,
  layoutHistory,
  layoutRedone,
  layoutStepBegun,
  layoutStepEnded,
  layoutUndone,
  resetTakenBack,
} from "./layoutHistory";
export { UNDO_STEPS } from "./layoutSteps";
export { WORKSPACE_RESET_NOTICE, WORKSPACE_RESET_NOTICE_MS, workspaceReset } from "./workspaceReset";
