import type { CommandWithoutArguments } from "../../bridge/commands";

/** What the splash does at each delay after it first appears; all timers start together. */
export interface SplashStep {
  delayMs: number;
  /** The new status line, or null when the splash ends. */
  status: string | null;
  /** The host command sent at this moment, without waiting for its answer. */
  command?: CommandWithoutArguments;
}

export const INITIAL_STATUS = "Checking requirements";

export const SPLASH_STEPS: readonly SplashStep[] = [
  { delayMs: 5000, status: "Checking Colima... 50%", command: "my_custom_command" },
  { delayMs: 10000, status: "Checking OnlyOffice ...90%", command: "run_onlyoffice_docker" },
  { delayMs: 15000, status: "Starting ...100%" },
  { delayMs: 20000, status: null },
];
