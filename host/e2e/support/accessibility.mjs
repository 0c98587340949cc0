// What a screen reader gets from the application's window: an accessibility bus of the test's own beside the
// session bus the application is given (at-spi2-core), and the tree read from it (accessibility_tree.py, with
// python3-pyatspi). The tests' displays run their applications without the bridge to that bus (NO_AT_BRIDGE in
// with_display.sh); an application meant to be read is started with accessibleEnv.
import { execFile, execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

import { waitFor } from "./webdriver.mjs";

const LAUNCHER = "/usr/libexec/at-spi-bus-launcher";
const READER = fileURLToPath(new URL("./accessibility_tree.py", import.meta.url));
const run = promisify(execFile);

// Starts the accessibility bus for the session bus at `sessionBus`, and gives it back once applications on
// that session bus can find it.
export async function startAccessibilityBus(sessionBus) {
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: sessionBus };
  const launcher = spawn(LAUNCHER, ["--launch-immediately"], { env, stdio: ["ignore", "ignore", "pipe"] });
  let output = "";
  launcher.stderr.on("data", (chunk) => (output += chunk));
  const asked = () =>
    run("gdbus", ["call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"], {
      env,
      timeout: 5000,
    }).then(
      () => true,
      () => false,
    );
  await waitFor(asked, { what: `the accessibility bus (${output})` });
  return {
    // An application's environment on that session bus, with the bridge to the accessibility bus on.
    accessibleEnv(base) {
      const { NO_AT_BRIDGE, ...rest } = base;
      return { ...rest, DBUS_SESSION_BUS_ADDRESS: sessionBus };
    },
    // The page's tree of the application with process id `pid`, from its document on; null until it is there.
    async tree(pid) {
      const { stdout } = await run("/usr/bin/python3", [READER, String(pid)], { env, timeout: 30000, maxBuffer: 16 << 20 });
      return JSON.parse(stdout);
    },
    async stop() {
      if (launcher.exitCode === null && launcher.signalCode === null) {
        const exited = once(launcher, "exit");
        launcher.kill("SIGTERM");
        await exited;
      }
      // The launcher names its bus on the display's root window; the next file on this display must not find a
      // bus that is gone.
      try {
        execFileSync("xprop", ["-root", "-remove", "AT_SPI_BUS"], { timeout: 5000 });
      } catch {
        // no display property to remove
      }
    },
  };
}

/** Every node of a tree, depth first. */
export const nodesOf = (node) => [node, ...node.children.flatMap(nodesOf)];
