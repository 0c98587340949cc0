/**
 * Provisioning as the host reports it: the state it sends after every step and outcome ("provisioning"),
 * the output lines it sends one by one in between ("provisioning-output"), and the state it answers when
 * asked (`provisioning_status`). Each carries the host's sequence number; the newer one wins, so a state
 * asked for before some events and answered after them cannot undo them.
 */

export type ProvisioningStatus = "not_set_up" | "installing" | "starting" | "ready" | "failed";
export type ProvisioningCommand = "my_custom_command" | "run_onlyoffice_docker";

export interface ProvisioningStep {
  command: ProvisioningCommand;
  label: string;
  state: "running" | "done" | "failed";
}

/** The user's answer to installing the container tools, as the host remembers it. */
export type InstallConsent = "unasked" | "install" | "not_now";

/** Something the host would install, and where it comes from. */
export interface InstallItem {
  what: string;
  from: string;
}

export interface ForeignContainer {
  container: string;
  image: string;
}

export interface ProvisioningState {
  sequence: number;
  status: ProvisioningStatus;
  /** The running step's label. */
  step: string | null;
  /** When the running step began, on this page's clock (performance.now()), or null. */
  stepSince: number | null;
  /** The running step puts something new on the machine: the long first-time set-up. */
  installs: boolean;
  /** Of a failure: its text, and the command that failed first. */
  reason: string | null;
  command: ProvisioningCommand | null;
  /** Of a failure: the command trying again starts with (an earlier one when its tools or state were missing). */
  retry: ProvisioningCommand | null;
  /** Of a failure caused by a container of the application's name that is someone else's: which one. */
  replace: ForeignContainer | null;
  steps: ProvisioningStep[];
  /** The last lines of the running or failed step's programs. */
  output: string[];
  consent: InstallConsent;
  /** What the host waits to install until the user agrees; empty when it waits for nothing. */
  install: InstallItem[];
}

/** As many lines as the host keeps. */
export const KEPT_OUTPUT_LINES = 50;

export const NOT_SET_UP: ProvisioningState = {
  sequence: 0,
  status: "not_set_up",
  step: null,
  stepSince: null,
  installs: false,
  reason: null,
  command: null,
  retry: null,
  replace: null,
  steps: [],
  output: [],
  consent: "unasked",
  install: [],
};

/** Output lines shown while a step runs; a failure shows all that are kept. */
export const LIVE_OUTPUT_LINES = 5;

const STATUSES: readonly ProvisioningStatus[] = ["not_set_up", "installing", "starting", "ready", "failed"];
/** The commands of a whole set-up, in their order: the document server runs on the toolchain. */
export const SET_UP: readonly ProvisioningCommand[] = ["my_custom_command", "run_onlyoffice_docker"];
const COMMANDS = SET_UP;
const STEP_STATES: readonly ProvisioningStep["state"][] = ["running", "done", "failed"];
const CONSENTS: readonly InstallConsent[] = ["unasked", "install", "not_now"];

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;
const oneOf = <T extends string>(values: readonly T[], value: unknown): value is T => values.includes(value as T);
const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);
const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter((item) => typeof item === "string") : []);

function readForeignContainer(value: unknown): ForeignContainer | null {
  if (!isRecord(value) || typeof value.container !== "string" || typeof value.image !== "string") return null;
  return { container: value.container, image: value.image };
}

/** A state the host sent, or null for anything that is not one. `now`: this page's clock as it arrived. */
export function readState(value: unknown, now = 0): ProvisioningState | null {
  if (!isRecord(value) || typeof value.sequence !== "number" || !oneOf(STATUSES, value.status)) return null;
  const steps = Array.isArray(value.steps)
    ? value.steps.filter(
        (step): step is ProvisioningStep =>
          isRecord(step) && oneOf(COMMANDS, step.command) && typeof step.label === "string" && oneOf(STEP_STATES, step.state),
      )
    : [];
  const install = Array.isArray(value.install)
    ? value.install.filter((item): item is InstallItem => isRecord(item) && typeof item.what === "string" && typeof item.from === "string")
    : [];
  const step = textOrNull(value.step);
  return {
    sequence: value.sequence,
    status: value.status,
    step,
    stepSince: step !== null && typeof value.step_ms === "number" ? now - value.step_ms : null,
    installs: value.installs === true,
    reason: textOrNull(value.reason),
    command: oneOf(COMMANDS, value.command) ? value.command : null,
    retry: oneOf(COMMANDS, value.retry) ? value.retry : null,
    replace: readForeignContainer(value.replace),
    steps: steps.map(({ command, label, state }) => ({ command, label, state })),
    output: texts(value.output).slice(-KEPT_OUTPUT_LINES),
    consent: oneOf(CONSENTS, value.consent) ? value.consent : "unasked",
    install: install.map(({ what, from }) => ({ what, from })),
  };
}

/** The newer of the two. */
export function withState(current: ProvisioningState, received: unknown, now = 0): ProvisioningState {
  const state = readState(received, now);
  return state && state.sequence > current.sequence ? state : current;
}

/** One more output line of the step in focus, unless the state already holds it. */
export function withOutputLine(current: ProvisioningState, received: unknown): ProvisioningState {
  if (!isRecord(received) || typeof received.sequence !== "number" || typeof received.line !== "string") return current;
  if (received.sequence <= current.sequence) return current;
  return { ...current, sequence: received.sequence, output: [...current.output, received.line].slice(-KEPT_OUTPUT_LINES) };
}

/** The words on the toolbar. */
export function statusLabel(state: ProvisioningState): string {
  switch (state.status) {
    case "not_set_up":
      return "Not set up";
    case "installing":
      return state.step ? `Installing: ${state.step}` : "Installing";
    case "starting":
      return "Starting";
    case "ready":
      return "Ready";
    case "failed":
      return "Failed";
  }
}

/** While provisioning runs, documents cannot be opened yet. */
export const isUnderWay = (state: ProvisioningState): boolean => state.status === "installing" || state.status === "starting";

/**
 * What "Try again" runs: from the command the host names (the failed one, or an earlier one whose tools or
 * state the failure found missing) on, since the document server needs the toolchain. Nothing while nothing
 * has failed.
 */
export function retryCommands(state: ProvisioningState): ProvisioningCommand[] {
  const first = state.retry ?? state.command;
  if (state.status !== "failed" || first === null) return [];
  return COMMANDS.slice(COMMANDS.indexOf(first));
}

/** The host waits for the user's answer before it installs anything, and has not asked yet. */
export const asksToInstall = (state: ProvisioningState): boolean => state.install.length > 0 && state.consent === "unasked";

/** Longest reason a notice quotes; the panel shows it whole. */
const NOTICE_REASON_CHARACTERS = 160;

/** What a notice says of a failure: the reason's first line, cut short (a program's output can be long). */
export function failureNotice(state: ProvisioningState): string {
  const line = (state.reason ?? "").split("\n", 1)[0].trim();
  const reason = line.length > NOTICE_REASON_CHARACTERS ? `${line.slice(0, NOTICE_REASON_CHARACTERS - 1)}…` : line;
  return reason ? `Setting up the document server failed: ${reason}` : "Setting up the document server failed.";
}

/** "1:05" for 65 000 ms. */
export function elapsedText(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
}
