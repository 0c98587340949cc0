// A throw-away home for one run of the application: home and XDG folders (the log file is in the home's
// desktop folder), so nothing touches the real ones. With `desktop: false` the home has no desktop folder
// yet, as on a minimal install.
import { mkdirSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function appHome(label, { desktop = true } = {}) {
  const root = mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? tmpdir(), `${label}-`));
  const home = join(root, "home");
  mkdirSync(desktop ? join(home, "Desktop") : home, { recursive: true });
  const logPath = join(home, "Desktop", "log.txt");
  return {
    root,
    home,
    logPath,
    readLog: () => readFileSync(logPath, "utf8"),
    env: {
      ...process.env,
      USER: "tester",
      HOME: home,
      XDG_CONFIG_HOME: join(home, ".config"),
      XDG_DATA_HOME: join(home, ".local", "share"),
      XDG_CACHE_HOME: join(home, ".cache"),
    },
  };
}
