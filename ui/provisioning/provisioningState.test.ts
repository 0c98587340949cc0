import { describe, expect, it } from "vitest";
import {
  asksToInstall,
  elapsedText,
  failureNotice,
  KEPT_OUTPUT_LINES,
  NOT_SET_UP,
  readState,
  retryCommands,
  statusLabel,
  withOutputLine,
  withState,
  type ProvisioningState,
} from "./provisioningState";

const failedInstall: ProvisioningState = {
  sequence: 7,
  status: "failed",
  step: null,
  stepSince: null,
  installs: false,
  reason: "colima start failed: no VM",
  command: "my_custom_command",
  retry: "my_custom_command",
  replace: null,
  steps: [{ command: "my_custom_command", label: "Starting Docker...", state: "failed" }],
  output: ["booting", "no VM"],
  consent: "install",
  install: [],
};

describe("provisioning state", () => {
  it("keeps whichever of the asked state and the events is newer, whatever order they arrive in", () => {
    const installing = { ...NOT_SET_UP, sequence: 3, status: "installing", step: "Installing colima..." };
    // The answer to the question asked at start comes after an event sent later.
    let state = withState(NOT_SET_UP, installing);
    state = withOutputLine(state, { sequence: 4, line: "==> Downloading" });
    state = withState(state, { ...NOT_SET_UP, sequence: 2, status: "not_set_up" });
    expect(state).toMatchObject({ sequence: 4, status: "installing", output: ["==> Downloading"] });
    state = withOutputLine(state, { sequence: 4, line: "the same line again" });
    expect(state.output).toEqual(["==> Downloading"]);
    expect(withState(state, failedInstall)).toEqual(failedInstall);
  });

  it("keeps the last lines only, and ignores what is not a state", () => {
    let state = NOT_SET_UP;
    for (let line = 1; line <= 60; line += 1) state = withOutputLine(state, { sequence: line, line: `line ${line}` });
    expect(state.output).toHaveLength(KEPT_OUTPUT_LINES);
    expect(state.output[0]).toBe("line 11");
    for (const junk of [null, "ready", { sequence: 99, status: "done" }, { status: "ready" }, []]) {
      expect(readState(junk)).toBeNull();
      expect(withState(state, junk)).toBe(state);
    }
    expect(withOutputLine(state, { sequence: 100 })).toBe(state);
  });

  it.each([
    [{ ...NOT_SET_UP }, "Not set up"],
    [{ ...NOT_SET_UP, status: "installing", step: "Installing colima..." }, "Installing: Installing colima..."],
    [{ ...NOT_SET_UP, status: "starting", step: "Waiting for the container engine to answer..." }, "Starting"],
    [{ ...NOT_SET_UP, status: "ready" }, "Ready"],
    [failedInstall, "Failed"],
  ] as const)("labels %j as %s", (state, label) => {
    expect(statusLabel(state as ProvisioningState)).toBe(label);
  });

  it("dates the running step on the page's clock and reads what the host waits to install", () => {
    const received = {
      ...NOT_SET_UP,
      sequence: 9,
      status: "installing",
      step: "Downloading the document server (this can take several minutes)",
      step_ms: 40000,
      installs: true,
      consent: "unasked",
      install: [{ what: "colima", from: "Homebrew" }, { what: 3 }, "docker"],
    };
    const state = withState(NOT_SET_UP, received, 100000);
    expect(state).toMatchObject({ stepSince: 60000, installs: true, consent: "unasked", install: [{ what: "colima", from: "Homebrew" }] });
    expect(asksToInstall(state)).toBe(true);
    expect(asksToInstall({ ...state, consent: "not_now" })).toBe(false);
    expect(withState(NOT_SET_UP, { ...received, step: null }, 100000).stepSince).toBeNull();
    expect(withState(NOT_SET_UP, { ...received, consent: "maybe" }).consent).toBe("unasked");
    expect([0, 999, 65000, 3600000].map(elapsedText)).toEqual(["0:00", "0:00", "1:05", "60:00"]);
  });

  it.each([
    ["colima start failed: no VM", "Setting up the document server failed: colima start failed: no VM"],
    ["Docker container failed to start: latest: Pulling\nlayer 1\nlayer 2", "Setting up the document server failed: Docker container failed to start: latest: Pulling"],
    [`x${"y".repeat(300)}`, `Setting up the document server failed: x${"y".repeat(158)}…`],
    ["", "Setting up the document server failed."],
  ])("a notice quotes the reason %j briefly", (reason, text) => {
    expect(failureNotice({ ...failedInstall, reason })).toBe(text);
  });

  it("tries again from the command the host names on, else from the failed one", () => {
    const serverFailed = { ...failedInstall, command: "run_onlyoffice_docker" } as const;
    expect(retryCommands(failedInstall)).toEqual(["my_custom_command", "run_onlyoffice_docker"]);
    expect(retryCommands({ ...serverFailed, retry: "run_onlyoffice_docker" })).toEqual(["run_onlyoffice_docker"]);
    // docker went missing: the toolchain installs it before the document server starts again.
    expect(retryCommands({ ...serverFailed, retry: "my_custom_command" })).toEqual(["my_custom_command", "run_onlyoffice_docker"]);
    expect(retryCommands({ ...serverFailed, retry: null })).toEqual(["run_onlyoffice_docker"]);
    expect(retryCommands({ ...NOT_SET_UP, status: "ready" })).toEqual([]);
  });

  it("reads the container in the way only when it is named whole", () => {
    const foreign = { container: "tessary-document-server", image: "nginx" };
    expect(readState({ ...failedInstall, replace: foreign })?.replace).toEqual(foreign);
    expect(readState({ ...failedInstall, replace: { container: "x" } })?.replace).toBeNull();
    expect(readState({ ...failedInstall, retry: "reboot" })?.retry).toBeNull();
  });
});
