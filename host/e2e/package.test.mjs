// The .deb as a user gets it: scripts/package.sh packs the build the tests run (a test package, since that build
// trusts the development key), dpkg installs it, its desktop entry's command starts the real window, and dpkg
// removes it again without a trace. Needs root for dpkg, as on the CI machine.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { waitFor } from "./support/webdriver.mjs";
import { windowPicture } from "./support/window_picture.mjs";

await leaseDisplay();

const root = join(new URL(".", import.meta.url).pathname, "../..");
const packageScript = join(root, "scripts/package.sh");
const buildDir = dirname(process.env.TESSARY_APP);
const entryPath = "/usr/share/applications/com.Tessary-App.dev.desktop";

const packaging = (...args) => spawnSync(packageScript, args, { encoding: "utf8", timeout: 300000 });
const installed = (name) => spawnSync("dpkg-query", ["-W", "-f=${Status}", name], { encoding: "utf8" }).stdout.includes("installed");

test("package.sh refuses to build a package that trusts no release key or the development key", () => {
  const releaseKeys = join(mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? "/tmp", "keys-")), "release_keys.pub");
  writeFileSync(releaseKeys, "ed25519 cBii5rSvSs5zbq5b5P/3BNcgAv8leQEPI+fH3v4fRi0=\n");
  for (const [args, reason] of [
    [[], /name the public key file of the release key with --release-keys FILE/],
    [["--release-keys", join(root, "host/keys/release_keys.pub")], /lists the development key/],
    [["--build-dir", buildDir, "--release-keys", join(root, "host/keys/release_keys.pub")], /lists the development key/],
    [["--release-keys", join(root, "host/tests/keys/README.md")], /lists no key/],
    [["--build-dir", buildDir, "--release-keys", releaseKeys], /--build-dir packs a build made for the tests: add --test-package/],
  ]) {
    const refused = packaging(...args);
    assert.equal(refused.status, 2, refused.stderr);
    assert.match(refused.stderr, reason);
  }
});

test("the test package installs with dpkg, starts from its desktop entry's command, shows its window and removes cleanly", {
  timeout: 600000,
  skip: process.getuid() !== 0 ? "dpkg needs root" : installed("tessary-app") ? "a tessary-app package is installed on this machine" : false,
}, async (t) => {
  const out = mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? "/tmp", "package-"));
  const built = packaging("--test-package", "--build-dir", buildDir, "--out", out,
    "--signing-key", join(root, "host/tests/keys/release_test_key.pem"));
  assert.equal(built.status, 0, built.stdout + built.stderr);
  const [deb, archive] = built.stdout.trim().split("\n").slice(-2);
  assert.match(deb, /\/tessary-app-test_\d+\.\d+\.\d+~test_[a-z0-9]+\.deb$/);
  const archivePath = archive.split(" ")[0];
  const version = readFileSync(join(root, "host/core/app/app_config.hpp"), "utf8").match(/kVersion = "(.*)"/)[1];
  const architecture = execFileSync("uname", ["-m"], { encoding: "utf8" }).trim();
  // The self-update archive holds the executable alone, and its entry is signed for this version and machine.
  assert.deepEqual(execFileSync("tar", ["-tzf", archivePath], { encoding: "utf8" }).split("\n").filter(Boolean), ["tessary-app"]);
  const entry = JSON.parse(readFileSync(`${archivePath}.entry.json`, "utf8"));
  assert.equal(entry.file, `tessary-app-test-${version}-${architecture}.tar.gz`);
  t.diagnostic(`.deb ${execFileSync("du", ["-h", deb], { encoding: "utf8" }).split("\t")[0]}, archive ${execFileSync("du", ["-h", archivePath], { encoding: "utf8" }).split("\t")[0]}`);

  const files = execFileSync("dpkg-deb", ["-c", deb], { encoding: "utf8" })
    .split("\n").filter((line) => line.startsWith("-")).map((line) => line.slice(line.indexOf("./") + 1));
  for (const wanted of ["/usr/bin/tessary-app", entryPath, "/usr/share/icons/hicolor/scalable/apps/tessary-app.svg",
    "/usr/share/icons/hicolor/48x48/apps/tessary-app.png", "/usr/share/metainfo/app.tessary.TessaryApp.metainfo.xml"]) {
    assert.ok(files.includes(wanted), `${wanted} is not in the package`);
  }
  const depends = execFileSync("dpkg-deb", ["-f", deb, "Depends"], { encoding: "utf8" });
  assert.match(depends, /libwebkit2gtk-4\.1-0/);

  execFileSync("dpkg", ["-i", deb], { stdio: "ignore", timeout: 120000 });
  let app;
  try {
    assert.ok(installed("tessary-app-test"));
    const entry = readFileSync(entryPath, "utf8");
    // The entry's command with its field codes left out, as a launcher started without files runs it.
    const command = entry.match(/^Exec=(.*)$/m)[1].split(" ").filter((word) => !/^%[fFuU]$/.test(word));
    const home = appHome("package");
    app = spawn(command[0], command.slice(1), { env: { ...home.env, PATH: `/usr/bin:${home.env.PATH}` }, stdio: "ignore" });
    const exited = new Promise((resolve) => app.once("exit", resolve));
    const [window] = await waitFor(() => viewableWindowsTitled("Tessary-App"), { timeout: 30000, what: "the installed program's window" });
    assert.equal(readFileSync(`/proc/${app.pid}/cmdline`, "utf8").split("\0")[0], "tessary-app");
    // The dock groups the window with its entry by this class.
    const wmClass = entry.match(/^StartupWMClass=(.*)$/m)[1];
    assert.match(execFileSync("xprop", ["-id", window, "WM_CLASS"], { encoding: "utf8" }), new RegExp(`"${wmClass.replace(/\./g, "\\.")}"`));
    // Not merely the page's background: the workspace drawn by its script, sky and toolbar.
    await windowPicture(command[0], home).waitForWorkspace();
    app.kill("SIGTERM");
    await Promise.race([exited, sleep(5000).then(() => app.kill("SIGKILL"))]);
  } finally {
    app?.kill("SIGKILL");
    execFileSync("dpkg", ["-r", "tessary-app-test"], { stdio: "ignore", timeout: 120000 });
  }
  assert.ok(!installed("tessary-app-test"));
  assert.deepEqual(files.filter((file) => existsSync(file)), []);
  assert.ok(!existsSync("/usr/share/doc/tessary-app-test"));
});
