// Self-update on Linux with the real executable: a newer release archive from a stand-in release server, signed
// with the development key, is verified and swapped in, and the relaunch starts the new executable; a release
// signed with another key, an older one replayed, a truncated and an over-long download change nothing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { appHome } from "./support/app_home.mjs";
import { childPids, isRunning } from "./support/desktop.mjs";
import { invoke } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

const token = "0123456789abcdef0123456789abcdef01234567";
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const keys = fileURLToPath(new URL("../tests/keys/", import.meta.url));

// The version file's entry for the archive, as the release steps make it with the signing tool.
function signedEntry(key, version, arch, archivePath) {
  const tool = join(dirname(process.env.TESSARY_APP), "tessary-sign-release");
  const entry = JSON.parse(execFileSync(tool, [join(keys, key), version, arch, archivePath], { encoding: "utf8" }));
  return { ...entry, file: "tessary-app.tar.gz" };
}

// The release: info.json naming an archive for this machine, and the archive, whose tessary-app is a stand-in
// build that reports its version into a file when started.
function buildRelease(root) {
  const build = join(root, "release-build");
  mkdirSync(build);
  writeFileSync(join(build, "tessary-app"), '#!/bin/sh\necho "stand-in build 9.9.9" > "$HOME/started-version"\n', {
    mode: 0o755,
  });
  const archive = join(root, "release.tar.gz");
  execFileSync("tar", ["-czf", archive, "-C", build, "tessary-app"]);
  return archive;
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

test("an update installs the release archive and the relaunch starts the new executable", { timeout: 90000 }, async () => {
  const home = appHome("update");
  const installFolder = join(home.root, "install");
  mkdirSync(installFolder);
  const installed = join(installFolder, "tessary-app");
  copyFileSync(process.env.TESSARY_APP, installed);
  const original = sha256(readFileSync(installed));

  const archivePath = buildRelease(home.root);
  const archive = readFileSync(archivePath);
  const arch = execFileSync("uname", ["-m"], { encoding: "utf8" }).trim();
  const files = { "tessary-app.tar.gz": archive };
  const release = (version, key = "release_test_key.pem") =>
    JSON.stringify({ version, sha256: "for the disk image", linux: { [arch]: signedEntry(key, version, arch, archivePath) } });
  const server = await startReleaseServer(files);
  const configFolder = join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev");
  mkdirSync(configFolder, { recursive: true });
  writeFileSync(join(configFolder, "settings.json"), JSON.stringify({
    release_server_url: server.url,
    release_repo_owner: "owner",
    release_access_token: token,
  }));

  const driver = await startDriver(home.env);
  try {
    const session = await driver.newSession(installed);
    const [hostPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the page" });

    const refusals = [
      ["unknown key", release("9.9.9", "untrusted_test_key.pem"), archive, /it is signed with a key this application does not trust/],
      ["older release replayed", release("0.0.1"), archive, /version 0\.0\.1 is not newer than the running version 0\.0\.25/],
      ["truncated download", release("9.9.9"), archive.subarray(0, archive.length >> 1), /the download ended after \d+ of the declared \d+ bytes/],
      ["over-long download", release("9.9.9"), Buffer.concat([archive, Buffer.alloc(4096)]), /the download is longer than the declared \d+ bytes/],
    ];
    for (const [what, info, served, reason] of refusals) {
      files["info.json"] = info;
      files["tessary-app.tar.gz"] = served;
      const refused = await invoke(session, "download_and_install_app");
      assert.match(refused.error ?? "", /^The update was refused: /, what);
      assert.match(refused.error, reason, what);
      assert.deepEqual(readdirSync(installFolder), ["tessary-app"], what);
      assert.equal(sha256(readFileSync(installed)), original, what);
    }

    files["info.json"] = release("9.9.9");
    files["tessary-app.tar.gz"] = archive;
    files.pace = 150;
    await session.execute(`window.__progress = [];
      document.addEventListener("tessary-host-event", (e) => window.__progress.push(JSON.parse(e.detail)));`);
    assert.deepEqual(await invoke(session, "download_and_install_app"), { value: null });
    const progress = (await session.execute("return window.__progress")).filter((e) => e.name === "update_progress");
    const downloaded = progress.filter((e) => e.detail.step === "downloading").map((e) => e.detail.received);
    assert.ok(downloaded.length >= 4, `progress while the bytes arrive: ${JSON.stringify(progress)}`);
    assert.deepEqual(downloaded, [...downloaded].sort((a, b) => a - b));
    assert.equal(downloaded.at(-1), archive.length);
    assert.deepEqual(progress.slice(-2).map((e) => e.detail.step), ["verifying", "installing"]);
    assert.deepEqual(readdirSync(installFolder).sort(), ["tessary-app", "tessary-app.previous"]);
    assert.equal(sha256(readFileSync(join(installFolder, "tessary-app.previous"))), original);
    assert.ok(!home.readLog().includes(token), "the access token stays out of the log");

    // The call never answers: the process ends while handling it.
    await session
      .execute(`window.__TESSARY_IPC__.postMessage({ cmd: "shell:relaunch", callback: 1, error: 2 })`)
      .catch(() => {});
    await waitFor(() => !isRunning(hostPid), { what: "the old process to end" });
    const started = join(home.env.HOME, "started-version");
    await waitFor(() => existsSync(started), { what: "the new executable to start" });
    assert.equal(readFileSync(started, "utf8"), "stand-in build 9.9.9\n");
    assert.ok(server.requests.every((path) => path.startsWith("/api/v1/repos/owner/Tessary-Updater/media/")));
  } finally {
    await driver.stop();
    server.close();
  }
});
