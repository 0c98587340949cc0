import type { ProvisioningState } from "../../provisioning/provisioningState";

/**
 * The splash's status lines, in their order. Each stands for a stage of provisioning and is shown once the
 * host reports that stage under way, never before: the splash follows the work rather than a clock.
 */
export const SPLASH_TEXTS = [
  "Checking requirements",
  "Checking Colima... 50%",
  "Checking OnlyOffice ...90%",
  "Starting ...100%",
] as const;

/** The index in SPLASH_TEXTS of the furthest stage `state` shows under way or done. */
export function splashStage(state: ProvisioningState): number {
  if (state.status === "starting" || state.status === "ready") return 3;
  if (state.steps.some((step) => step.command === "run_onlyoffice_docker")) return 2;
  if (state.steps.some((step) => step.command === "my_custom_command")) return 1;
  return 0;
}

/**
 * The longest the splash covers a workspace that never draws (its code could not be loaded, no drawing
 * context): then it shows what there is rather than covering it for ever.
 */
export const SPLASH_LONGEST_MS = 20_000;
