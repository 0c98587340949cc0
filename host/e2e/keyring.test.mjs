// Secrets in the keyring, on the real executable: a Secret Service of the test's own on a private bus, and
// stand-in tools that record the environment each of them was given.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { appHome } from "./support/app_home.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { invoke } from "./support/page.mjs";
import { grabScreen, nearColour, pixelAt } from "./support/screen.mjs";
import { startSecretService } from "./support/secret_service.mjs";
import { startApp, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
const TOOLS = ["brew", "colima", "docker", "docker-compose", "curl", "sudo", "apt"];
const TOKEN = "0123456789abcdef0123456789abcdef01234567";

// Every stand-in keeps the environment it was started with, beside the folder it lives in.
function recordingHome(label) {
  const standIns = Object.fromEntries(TOOLS.map((tool) => [tool, `env > "\${0%/*}/../env-${tool}-$1-$$"; exit 0`]));
  return appHome(label, { standIns });
}

// The recorded environments of docker's run steps, newest last.
function dockerRunSecrets(home) {
  return readdirSync(home.root)
    .filter((name) => name.startsWith("env-docker-run-"))
    .map((name) => ({ name, mtime: statSync(join(home.root, name)).mtimeMs }))
    .sort((a, b) => a.mtime - b.mtime)
    .map(({ name }) => readFileSync(join(home.root, name), "utf8").match(/^JWT_SECRET=(.*)$/m)?.[1]);
}

// Every file under the run's folders that holds `secret`, but the records of docker's run steps.
function filesHolding(home, secret, folder = home.root) {
  const found = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...filesHolding(home, secret, path));
    else if (entry.isFile() && !entry.name.startsWith("env-docker-run-") && readFileSync(path, "latin1").includes(secret)) found.push(path);
  }
  return found;
}

// Every running process whose arguments or environment hold `secret`.
function processesHolding(secret) {
  const found = [];
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    for (const part of ["cmdline", "environ"]) {
      try {
        if (readFileSync(`/proc/${pid}/${part}`, "latin1").includes(secret)) found.push(`${pid} ${part}`);
      } catch {
        // ended meanwhile, or not ours to read
      }
    }
  }
  return found;
}

async function dockerSecret(session, home, runs) {
  assert.equal((await invoke(session, "run_onlyoffice_docker")).error, undefined);
  return waitFor(() => dockerRunSecrets(home).length >= runs && dockerRunSecrets(home).at(-1), { what: "docker's run step" });
}

test("a made-up secret lands in the keyring and nowhere else but docker's environment, and outlives a restart", { timeout: 120000 }, async () => {
  const keyring = await startSecretService("keyring");
  const home = recordingHome("keyring-made-up");
  const env = { ...home.env, DBUS_SESSION_BUS_ADDRESS: keyring.address };
  try {
    let app = await startApp(binary, env);
    let secret;
    try {
      secret = await dockerSecret(app.session, home, 1);
      assert.match(secret, /^[0-9a-f]{64}$/);
      assert.equal(keyring.lookup("document_server_jwt_secret"), secret);
      assert.deepEqual(filesHolding(home, secret), [], "config folder, log and stand-in records");
      assert.deepEqual(processesHolding(secret), []);
      assert.ok(home.standInCalls().every((call) => !call.args.join(" ").includes(secret)));
      assert.match(home.readLog(), /Generated a new document_server_jwt_secret and stored it in the keyring\n/);
    } finally {
      await app.driver.stop();
    }

    app = await startApp(binary, env);
    try {
      const runs = dockerRunSecrets(home).length;
      assert.equal(await dockerSecret(app.session, home, runs + 1), secret);
      assert.match(home.readLog(), /document_server_jwt_secret=\(from the keyring\)/);
      assert.doesNotMatch(home.readLog(), /Generated a new/);
    } finally {
      await app.driver.stop();
    }
  } finally {
    await keyring.stop();
  }
});

test("secrets in the settings file move into the keyring and out of the file, the other entries kept in order", { timeout: 120000 }, async () => {
  const keyring = await startSecretService("keyring");
  const home = recordingHome("keyring-migration");
  const folder = join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev");
  mkdirSync(folder, { recursive: true });
  const settingsPath = join(folder, "settings.json");
  const jwt = "jwt-from-an-older-version-4f1c";
  writeFileSync(settingsPath, JSON.stringify({
    release_repo_owner: "owner", document_server_jwt_secret: jwt, document_server_url: "http://127.0.0.1:9", release_access_token: TOKEN,
  }));
  try {
    const app = await startApp(binary, { ...home.env, DBUS_SESSION_BUS_ADDRESS: keyring.address });
    try {
      await waitFor(() => home.readLog().includes("Host secrets:"), { what: "the secrets to be read" });
      assert.equal(readFileSync(settingsPath, "utf8"), '{\n  "release_repo_owner": "owner",\n  "document_server_url": "http://127.0.0.1:9"\n}\n');
      assert.equal(statSync(settingsPath).mode & 0o777, 0o600);
      assert.equal(keyring.lookup("document_server_jwt_secret"), jwt);
      assert.equal(keyring.lookup("release_access_token"), TOKEN);
      assert.match(home.readLog(), /Moved host setting document_server_jwt_secret from the settings file into the keyring\n/);
      assert.match(home.readLog(), /Moved host setting release_access_token from the settings file into the keyring\n/);
      assert.equal(await dockerSecret(app.session, home, 1), jwt);
      assert.deepEqual(filesHolding(home, jwt), []);
      assert.deepEqual(filesHolding(home, TOKEN), []);
    } finally {
      await app.driver.stop();
    }
  } finally {
    await keyring.stop();
  }
});

test("with no Secret Service the application starts, says so once, writes no secret and still hands docker one", { timeout: 120000 }, async () => {
  const bus = await startSecretService("none");
  const home = recordingHome("keyring-none");
  try {
    const app = await startApp(binary, { ...home.env, DBUS_SESSION_BUS_ADDRESS: bus.address });
    try {
      const secret = await dockerSecret(app.session, home, 1);
      assert.match(secret, /^[0-9a-f]{64}$/);
      assert.match(home.readLog(), /Secrets cannot be stored: no Secret Service is running on the session bus; /);
      assert.match(home.readLog(), /Generated a new document_server_jwt_secret for this run only\n/);
      assert.deepEqual(filesHolding(home, secret), []);
      assert.equal(existsSync(join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev", "settings.json")), false);
      assert.deepEqual(processesHolding(secret), []);

      // The reason was known before the page listened: the page asked. The workspace shows it after the splash.
      const notices = await waitFor(
        () => app.session.execute("const n = [...document.querySelectorAll('.notice')]; return n.length ? n.map((e) => e.textContent) : null"),
        { timeout: 40000, interval: 250, what: "the notice" },
      );
      assert.deepEqual(notices, [
        "Secrets cannot be stored in your keyring: no Secret Service is running on the session bus. The document " +
          "server's secret lasts until the application closes, and the next start makes a new one.✕",
      ]);
      // On the display itself: the notice's red edge is drawn where the page lays it out.
      const box = await app.session.execute("const r = document.querySelector('.notice').getBoundingClientRect(); return { x: Math.round(r.x) + 2, y: Math.round(r.y + r.height / 2) };");
      const picture = join(process.env.TESSARY_E2E_WORK ?? home.root, "keyring-none-notice.png");
      await waitFor(() => nearColour(pixelAt(grabScreen(picture), box.x, box.y), [0xd9, 0x3f, 0x3f], 24), {
        timeout: 20000, interval: 200, what: "the notice on the display",
      });
    } finally {
      await app.driver.stop();
    }
  } finally {
    await bus.stop();
  }
});
