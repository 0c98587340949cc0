// A throw-away home for one run of the application: its users folder (for the log file), home and XDG
// folders, so nothing touches the real ones.
import { mkdirSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function appHome(label) {
  const root = mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? tmpdir(), `${label}-`));
  mkdirSync(join(root, "users", "tester", "Desktop"), { recursive: true });
  mkdirSync(join(root, "home"), { recursive: true });
  const logPath = join(root, "users", "tester", "Desktop", "log.txt");
  return {
    root,
    logPath,
    readLog: () => readFileSync(logPath, "utf8"),
    env: {
      ...process.env,
      USER: "tester",
      TESSARY_USERS_DIR: join(root, "users"),
      HOME: join(root, "home"),
      XDG_CONFIG_HOME: join(root, "home", ".config"),
      XDG_DATA_HOME: join(root, "home", ".local", "share"),
      XDG_CACHE_HOME: join(root, "home", ".cache"),
    },
  };
}
