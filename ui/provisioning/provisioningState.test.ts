import { describe, expect, it } from "vitest";
import {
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
  reason: "colima start failed: no VM",
  command: "my_custom_command",
  retry: "my_custom_command",
  replace: null,
  steps: [{ command: "my_custom_command", label: "Starting Docker...", state: "failed" }],
  output: ["booting", "no VM"],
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
