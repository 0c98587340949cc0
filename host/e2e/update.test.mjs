// Self-update on Linux with the real executable and a stand-in release server whose releases are signed with
// the development key: a release signed with another key, an older one replayed, a truncated and an over-long
// download change nothing; a good release installs with progress and its relaunch starts it; a release that
// exits at once or never loads its page is rolled back, and the previous version runs again.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFileSync, copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { appHome } from "./support/app_home.mjs";
import { childPids, isRunning, processesOf } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { invoke } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const token = "0123456789abcdef0123456789abcdef01234567";
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const keys = fileURLToPath(new URL("../tests/keys/", import.meta.url));
const arch = execFileSync("uname", ["-m"], { encoding: "utf8" }).trim();

// A release archive whose tessary-app is `executable` (a file's bytes).
function buildRelease(root, name, executable) {
  const build = join(root, `${name}-build`);
  mkdirSync(build);
  writeFileSync(join(build, "tessary-app"), executable, { mode: 0o755 });
  const archive = join(root, `${name}.tar.gz`);
  execFileSync("tar", ["-czf", archive, "-C", build, "tessary-app"]);
  return archive;
}

// The version file for an archive, its entry made by the signing tool as the release steps make it.
function versionFile(archivePath, version, key = "release_test_key.pem") {
  const tool = join(dirname(process.env.TESSARY_APP), "tessary-sign-release");
  const entry = JSON.parse(execFileSync(tool, [join(keys, key), version, arch, archivePath], { encoding: "utf8" }));
  return JSON.stringify({ version, sha256: "for the disk image", linux: { [arch]: { ...entry, file: "tessary-app.tar.gz" } } });
}

async function startReleaseServer(files) {
  const requests = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    requests.push(url.pathname);
    const body = files[url.pathname.replace("/api/v1/repos/owner/Tessary-Updater/media/", "")];
    const authorised = url.searchParams.get("access_token") === token;
    response.writeHead(body !== undefined && authorised ? 200 : 404);
    if (body === undefined || !authorised || !files.pace || !Buffer.isBuffer(body)) return response.end(body ?? "not found");
    // A slow server: an archive in eight pieces, a pause before each.
    const piece = Math.ceil(body.length / 8);
    const send = (offset) => {
      if (offset >= body.length) return response.end();
      response.write(body.subarray(offset, offset + piece));
      setTimeout(() => send(offset + piece), files.pace);
    };
    setTimeout(() => send(0), files.pace);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  server.unref();
  return { url: `http://127.0.0.1:${server.address().port}`, requests, close: () => server.close() };
}

// An installation of the real executable, a release server configured for it, and a way to run it.
async function installation(label) {
  const home = appHome(label);
  const folder = join(home.root, "install");
  mkdirSync(folder);
  const installed = join(folder, "tessary-app");
  copyFileSync(process.env.TESSARY_APP, installed);
  const files = {};
  const server = await startReleaseServer(files);
  const configFolder = join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev");
  mkdirSync(configFolder, { recursive: true });
  writeFileSync(join(configFolder, "settings.json"), JSON.stringify({
    release_server_url: server.url,
    release_repo_owner: "owner",
    release_access_token: token,
  }));
  const marker = `HOME=${home.home}`;
  return {
    home, folder, installed, files, server,
    original: readFileSync(installed),
    // Runs the installed executable under WebDriver until its page has loaded.
    async start() {
      const driver = await startDriver(home.env);
      const session = await driver.newSession(installed);
      const [pid] = childPids(driver.pid);
      await waitFor(() => existsSync(home.logPath) && home.readLog().includes("Interface page loaded"), { what: "the page" });
      return { driver, session, pid };
    },
    // Asks the running instance to relaunch; the call never answers, as the process ends while handling it.
    async relaunch({ session, pid }) {
      appendFileSync(home.logPath, "line before the relaunch\n");
      await session
        .execute(`window.__TESSARY_IPC__.postMessage({ cmd: "shell:relaunch", callback: 1, error: 2 })`)
        .catch(() => {});
      await waitFor(() => !isRunning(pid), { what: "the old process to end" });
    },
    // The instances this test started indirectly.
    running: () => processesOf(installed, marker),
    async end(driver) {
      for (const pid of processesOf(installed, marker)) process.kill(Number(pid), "SIGKILL");
      await driver?.stop();
      server.close();
    },
  };
}

// Waits for the new instance to have emptied the log and for `line` to be in it.
const logShows = (app, line, timeout = 20000) =>
  waitFor(() => {
    const log = app.home.readLog();
    return !log.includes("line before the relaunch") && log.includes(line) && log;
  }, { what: line, timeout });

test("refused releases change nothing; a good one installs with progress and its relaunch starts it", { timeout: 120000 }, async () => {
  const app = await installation("update");
  // The release: the real executable with bytes of its own at the end, so it can be told from the installed one.
  const release = Buffer.concat([app.original, Buffer.from("\nrelease 9.9.9\n")]);
  const archivePath = buildRelease(app.home.root, "release", release);
  const archive = readFileSync(archivePath);
  let driver;
  try {
    const running = await app.start();
    driver = running.driver;
    const { session } = running;

    const refusals = [
      ["unknown key", versionFile(archivePath, "9.9.9", "untrusted_test_key.pem"), archive, /it is signed with a key this application does not trust/],
      ["older release replayed", versionFile(archivePath, "0.0.1"), archive, /version 0\.0\.1 is not newer than the running version 0\.0\.25/],
      ["truncated download", versionFile(archivePath, "9.9.9"), archive.subarray(0, archive.length >> 1), /the download ended after \d+ of the declared \d+ bytes/],
      ["over-long download", versionFile(archivePath, "9.9.9"), Buffer.concat([archive, Buffer.alloc(4096)]), /the download is longer than the declared \d+ bytes/],
    ];
    for (const [what, info, served, reason] of refusals) {
      app.files["info.json"] = info;
      app.files["tessary-app.tar.gz"] = served;
      const refused = await invoke(session, "download_and_install_app");
      assert.match(refused.error ?? "", /^The update was refused: /, what);
      assert.match(refused.error, reason, what);
      assert.deepEqual(readdirSync(app.folder), ["tessary-app"], what);
      assert.ok(readFileSync(app.installed).equals(app.original), what);
    }

    app.files["info.json"] = versionFile(archivePath, "9.9.9");
    app.files["tessary-app.tar.gz"] = archive;
    app.files.pace = 150;
    await session.execute(`window.__progress = [];
      document.addEventListener("tessary-host-event", (e) => window.__progress.push(JSON.parse(e.detail)));`);
    assert.deepEqual(await invoke(session, "download_and_install_app"), { value: null });
    const progress = (await session.execute("return window.__progress")).filter((e) => e.name === "update_progress");
    const downloaded = progress.filter((e) => e.detail.step === "downloading").map((e) => e.detail.received);
    assert.ok(downloaded.length >= 4, `progress while the bytes arrive: ${JSON.stringify(progress)}`);
    assert.deepEqual(downloaded, [...downloaded].sort((a, b) => a - b));
    assert.equal(downloaded.at(-1), archive.length);
    assert.deepEqual(progress.slice(-2).map((e) => e.detail.step), ["verifying", "installing"]);
    assert.deepEqual(readdirSync(app.folder).sort(), ["tessary-app", "tessary-app.previous"]);
    assert.ok(readFileSync(join(app.folder, "tessary-app.previous")).equals(app.original));
    assert.ok(readFileSync(app.installed).equals(release));
    assert.ok(!app.home.readLog().includes(token), "the access token stays out of the log");

    await app.relaunch(running);
    await logShows(app, "Interface page loaded");
    const [newPid] = await waitFor(() => app.running().length > 0 && app.running(), { what: "the new version" });
    // Past the watcher's verdict: the new version has loaded its page, so it stays.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.ok(isRunning(newPid));
    assert.ok(!app.home.readLog().includes("rolled back"));
    assert.ok(readFileSync(app.installed).equals(release));
    assert.ok(app.server.requests.every((path) => path.startsWith("/api/v1/repos/owner/Tessary-Updater/media/")));
  } finally {
    await app.end(driver);
  }
});

for (const [what, script, reason] of [
  ["exits at once", "exit 0", "it exited with status 0 before loading its page"],
  ["never loads its page", "exec sleep 120", "it had not loaded its page 30 seconds after its start"],
]) {
  test(`a release that ${what} is rolled back and the previous version runs again`, { timeout: 120000 }, async () => {
    const app = await installation("rollback");
    const started = join(app.home.home, "started-release");
    const archivePath = buildRelease(app.home.root, "release", `#!/bin/sh\necho started > "${started}"\n${script}\n`);
    app.files["info.json"] = versionFile(archivePath, "9.9.9");
    app.files["tessary-app.tar.gz"] = readFileSync(archivePath);
    let driver;
    try {
      const running = await app.start();
      driver = running.driver;
      assert.deepEqual(await invoke(running.session, "download_and_install_app"), { value: null });
      await app.relaunch(running);
      await waitFor(() => existsSync(started), { what: "the new version to start" });
      const log = await logShows(app, "Interface page loaded", 60000);
      assert.ok(log.includes(`The update to version 9.9.9 was rolled back: ${reason}`), log);
      assert.ok(readFileSync(app.installed).equals(app.original), "the previous version is back");
      assert.ok(readFileSync(join(app.folder, "tessary-app.previous")).equals(app.original), "and still kept");
      assert.equal(app.running().length, 1, "the previous version runs");
    } finally {
      await app.end(driver);
    }
  });
}
