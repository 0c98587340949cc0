// A throw-away home for one run of the application: home and XDG folders (the log file is in the home's
// desktop folder), so nothing touches the real ones. With `desktop: false` the home has no desktop folder
// yet, as on a minimal install. The provisioning tools the application starts (the interface asks for them
// at every start) are stand-ins in a folder of the run that lead the search path of the process and of the
// user's login shell: they record their call and succeed without doing anything, unless a test gives one a
// script body of its own.
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const PROVISIONING_TOOLS = ["brew", "colima", "docker", "docker-compose", "curl", "sudo", "apt"];

function writeStandIns(folder, callsPath, bodies, missing) {
  mkdirSync(folder, { recursive: true });
  for (const tool of PROVISIONING_TOOLS.filter((name) => !missing.includes(name))) {
    const path = join(folder, tool);
    const body = bodies[tool] ?? "exit 0";
    writeFileSync(path, `#!/bin/sh\necho "$$ ${tool} $*" >> '${callsPath}'\n${body}\n`);
    chmodSync(path, 0o755);
  }
}

// The application's own container as docker's lookup describes it: identifier, image, the application's label.
export const OUR_CONTAINER = "c0ffee onlyoffice/documentserver document-server\n";

// A docker stand-in whose engine already holds the application's container, so that a start only starts it.
// For the files that watch the picture or type keys: a first set-up opens the status panel by itself over the
// workspace, and the panel, a modal, takes the keys.
export const DOCKER_SET_UP = `[ "$1" = inspect ] && printf '${OUR_CONTAINER.trimEnd()}\\n'\nexit 0`;

// standIns: { tool: "shell script body" } replaces a stand-in's default body (exit 0); the tools named in
// `missing` have no stand-in (the machine has none of them either).
export function appHome(label, { desktop = true, standIns = {}, missing = [] } = {}) {
  const root = mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? tmpdir(), `${label}-`));
  const home = join(root, "home");
  mkdirSync(desktop ? join(home, "Desktop") : home, { recursive: true });
  const logPath = join(home, "Desktop", "log.txt");
  const standInFolder = join(root, "stand-ins");
  const callsPath = join(root, "stand-in-calls.log");
  writeStandIns(standInFolder, callsPath, standIns, missing);
  // The login shell's profile resets PATH; the user's own profile puts the stand-ins back in front.
  writeFileSync(join(home, ".profile"), `PATH='${standInFolder}':"$PATH"; export PATH\n`);
  return {
    root,
    home,
    logPath,
    readLog: () => readFileSync(logPath, "utf8"),
    // The log's last lines, for a failure's message; says so when there is no log.
    logTail: (count = 20) => {
      try {
        return readFileSync(logPath, "utf8").trimEnd().split("\n").slice(-count).join("\n");
      } catch (error) {
        return `(no log: ${error.message})`;
      }
    },
    // One line per stand-in call: process id, tool, arguments.
    standInCalls: () =>
      existsSync(callsPath)
        ? readFileSync(callsPath, "utf8").split("\n").filter(Boolean).map((line) => {
            const [pid, tool, ...args] = line.split(" ");
            return { pid: Number(pid), tool, args };
          })
        : [],
    env: {
      ...process.env,
      USER: "tester",
      HOME: home,
      SHELL: "/bin/sh",
      PATH: `${standInFolder}:${process.env.PATH}`,
      XDG_CONFIG_HOME: join(home, ".config"),
      XDG_DATA_HOME: join(home, ".local", "share"),
      XDG_CACHE_HOME: join(home, ".cache"),
    },
  };
}
