// A Secret Service of the test's own on a private session bus, never the user's keyring (see
// host/tests/with_secret_service.sh): "keyring" (a throw-away keyring, unlocked), "locked" or "none".
import { execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { fileURLToPath } from "node:url";

const SCRIPT = fileURLToPath(new URL("../../tests/with_secret_service.sh", import.meta.url));
const SCHEMA = "com.Tessary-App.dev.Setting";

export async function startSecretService(mode) {
  // The script holds the bus while its command runs: a shell that prints the address and waits on its input.
  const child = spawn(SCRIPT, [mode, "sh", "-c", 'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat'], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  let output = "";
  for await (const chunk of child.stdout) {
    output += chunk;
    if (output.includes("\n")) break;
  }
  const address = output.trim();
  if (!address) throw new Error(`the secret service (${mode}) did not start`);
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: address };
  return {
    address,
    // The text the keyring holds for a setting, or null: the README's secret-tool line.
    lookup(setting) {
      try {
        return execFileSync("secret-tool", ["lookup", "xdg:schema", SCHEMA, "setting", setting], { env, encoding: "utf8", timeout: 10000 });
      } catch {
        return null;
      }
    },
    async stop() {
      child.stdin.end();
      if (child.exitCode === null) await once(child, "exit");
    },
  };
}
