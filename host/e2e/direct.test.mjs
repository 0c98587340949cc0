// The real executable started directly, as from a terminal, without WebDriver.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { existsSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

function launch(env) {
  const child = spawn(binary, [], { env, stdio: ["ignore", "pipe", "pipe"] });
  const output = { stdout: "", stderr: "" };
  child.stdout.on("data", (chunk) => (output.stdout += chunk));
  child.stderr.on("data", (chunk) => (output.stderr += chunk));
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  return { child, output, exited };
}

test("from a terminal, in a home without a desktop folder: only the two notices reach the terminal, the log goes to a new desktop folder, and closing the window ends the process", { timeout: 60000 }, async () => {
  const home = appHome("terminal", { desktop: false });
  const { child, output, exited } = launch(home.env);
  try {
    const [id] = await waitFor(() => viewableWindowsTitled("Tessary-App"), {
      what: "the window",
    });
    await waitFor(() => existsSync(home.logPath) && home.readLog().includes("Interface page loaded"), {
      what: "the log in the new desktop folder",
    });
    // A real key press (XTEST): GTK ignores key events other clients send straight to a window.
    execFileSync("xdotool", ["windowfocus", id], { timeout: 5000 });
    execFileSync("xdotool", ["key", "ctrl+w"], { timeout: 5000 });
    assert.equal(await Promise.race([exited, sleep(20000).then(() => "still running")]), 0);
    assert.equal(output.stdout, "Redirecting stdout to log file\n");
    assert.equal(output.stderr, "Redirecting stderr to log file\n");
    assert.equal(statSync(join(home.home, "Desktop")).mode & 0o777, 0o700);
  } finally {
    child.kill();
  }
});

test("a log file that cannot be created stops the process before any window", { timeout: 30000 }, async () => {
  const home = appHome("desktop-is-a-file", { desktop: false });
  writeFileSync(join(home.home, "Desktop"), "a file where the desktop folder should be\n");
  const { output, exited } = launch(home.env);
  assert.notEqual(await exited, 0);
  assert.equal(output.stdout, "");
  assert.equal(output.stderr, "Failed to create log file: Not a directory\n");
});
