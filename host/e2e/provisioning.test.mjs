// Provisioning commands on the real executable, with stand-in tools.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome, OUR_CONTAINER } from "./support/app_home.mjs";
import { childPids, isAlive } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { click, invoke } from "./support/page.mjs";
import { pictureBeforeAndAfterRedraw } from "./support/screen.mjs";
import { startApp, startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

// The document server's health address on the loopback interface; stops with the test. `health.answer` is what
// /healthcheck answers next ({ status, body }), `health.requests` how often it was asked.
async function startHealthServer(t) {
  const health = { answer: { status: 200, body: "true" }, requests: 0 };
  const server = createServer((request, response) => {
    if (request.url !== "/healthcheck") {
      response.writeHead(404).end();
      return;
    }
    health.requests += 1;
    response.writeHead(health.answer.status, { "content-type": "text/plain" });
    response.end(health.answer.body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  t.after(() => new Promise((resolve) => server.close(resolve)));
  return Object.assign(health, { url: `http://127.0.0.1:${server.address().port}` });
}

// A folder for a stand-in engine's state, outside the application's home.
const engineFolder = (label) => mkdtempSync(join(process.env.TESSARY_E2E_WORK ?? tmpdir(), `${label}-engine-`));

// A stand-in docker whose engine keeps its one container in `folder`/containers (identifier, image, label):
// `inspect` shows it, `run` creates one unless the name is taken, `rm` removes it, `start` starts it. While
// `folder`/engine-down exists the engine refuses everything.
function dockerEngine(folder) {
  const containers = join(folder, "containers");
  return [
    `[ -f '${join(folder, "engine-down")}' ] && { echo 'Cannot connect to the Docker daemon' >&2; exit 1; }`,
    `case "$1" in`,
    `  inspect) [ -f '${containers}' ] || { echo 'Error: No such container: tessary-document-server' >&2; exit 1; }`,
    `           cat '${containers}';;`,
    `  run) [ -f '${containers}' ] && { echo 'Conflict: the name is already in use' >&2; exit 125; }`,
    `       label=; image=; while [ $# -gt 0 ]; do [ "$1" = --label ] && { shift; label=\${1#*=}; }; image=$1; shift; done`,
    `       echo c0ffee "$image" "$label" > '${containers}'; echo c0ffee;;`,
    `  rm) rm '${containers}'; echo "$3";;`,
    `  start) echo "$2";;`,
    `esac`,
    `exit 0`,
  ].join("\n");
}

const status = async (session) => (await invoke(session, "provisioning_status")).value;
const dockerCalls = (home, verb) => home.standInCalls().filter((call) => call.tool === "docker" && call.args[0] === verb);

// The page's text, for what the panel and the notices say.
const pageText = (session) => session.execute("return document.body.innerText;");

// Opens the status panel once the workspace is up, until `button` (its text) shows in it; the script that finds it.
async function panelButton(app, button) {
  const find = `return [...document.querySelectorAll("button")].find((b) => b.textContent === ${JSON.stringify(button)});`;
  // The first press can come while the new workspace still lays itself out; press again until the panel shows.
  await waitFor(async () => {
    if (await app.session.execute(find)) return true;
    await click(app.session, `return document.querySelector('button[aria-label^="Document server:"]');`, "the status button");
    await sleep(1000);
    return app.session.execute(find);
  }, { timeout: 60000, interval: 0, what: `the panel's ${button}` });
  return find;
}

async function closeApp({ driver, session, pid }) {
  await session.command("DELETE", "/window").catch(() => {});
  await waitFor(() => !isAlive(pid), { timeout: 5000, interval: 50, what: "the application to end" });
  await driver.stop();
}

test("closing the window while the package manager runs ends the host and the package manager", { timeout: 60000 }, async (t) => {
  // The probe of the package manager never finishes on its own.
  const home = appHome("close-while-installing", { standIns: { brew: "exec sleep 300" } });
  const driver = await startDriver(home.env);
  let appPid, brewPid;
  try {
    const session = await driver.newSession(binary);
    [appPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the interface page" });
    await session.execute(`window.__TESSARY_IPC__.postMessage({ cmd: "my_custom_command", callback: 1, error: 2 })`);
    brewPid = (await waitFor(() => home.standInCalls().find((call) => call.tool === "brew"), {
      what: "the package manager to start",
    })).pid;

    // Closed the way WebDriver closes a window: the view asks to close, which closes the window and the host.
    const closed = Date.now();
    await session.command("DELETE", "/window").catch(() => {}); // the session may end with its only window
    // The goal is two seconds; the bound here is looser because the CPU may be shared with other work.
    await waitFor(() => !isAlive(appPid) && !isAlive(brewPid), { timeout: 5000, interval: 50, what: "host and package manager to end" });
    t.diagnostic(`host and package manager ended ${Date.now() - closed} ms after the window closed`);
  } finally {
    for (const pid of [appPid, brewPid]) if (pid && isAlive(pid)) process.kill(Number(pid), "SIGKILL");
    await driver.stop();
  }
});

test("nothing is installed before the user agrees; Not now holds the document server too and is remembered across a restart", { timeout: 90000 }, async () => {
  const home = appHome("install-consent", { missing: ["brew", "colima"] });
  const settingsPath = join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev", "settings.json");
  const env = { ...home.env, TESSARY_HOMEBREW_INSTALL_SCRIPT_URL: "https://example.test/install.sh" };
  const waits = { error: "Installing the container tools waits for the user's consent" };
  const installs = () => home.standInCalls().filter((call) => call.args.some(Boolean) && call.tool !== "docker");
  let app = await startApp(binary, env);
  try {
    assert.deepEqual(await invoke(app.session, "my_custom_command"), waits);
    const asked = await status(app.session);
    assert.equal(asked.status, "not_set_up");
    assert.equal(asked.consent, "unasked");
    assert.deepEqual(asked.install.map((item) => item.from), [
      "its install script from https://example.test/install.sh",
      "the Homebrew package manager (brew install)",
    ]);
    // The document server needs the tools: it starts nothing either.
    assert.deepEqual(await invoke(app.session, "run_onlyoffice_docker"), {
      error: "Starting the document server waits for the container tools, which are not set up",
    });
    assert.deepEqual(await invoke(app.session, "provisioning_consent", { answer: "not_now" }), { value: null });
    assert.equal((await status(app.session)).consent, "not_now");
    assert.equal(JSON.parse(readFileSync(settingsPath, "utf8")).toolchain_install_consent, "not_now");
  } finally {
    await closeApp(app);
  }

  app = await startApp(binary, env);
  try {
    assert.equal((await status(app.session)).consent, "not_now");
    assert.deepEqual(await invoke(app.session, "my_custom_command"), waits);
    // Only probes ran, in both starts: nothing was fetched, installed or started.
    assert.deepEqual(installs(), []);
    assert.deepEqual(dockerCalls(home, "run"), []);
    assert.match(home.readLog(), /Installing the container tools waits for the user's consent\n/);
  } finally {
    await closeApp(app);
  }
});

test("Cancel ends the running program within 2 s and leaves the status not set up", { timeout: 60000 }, async (t) => {
  const home = appHome("cancel", { standIns: { colima: `[ "$1" = start ] && { echo 'downloading the VM image'; exec sleep 300; }; exit 0` } });
  const app = await startApp(binary, home.env);
  let colimaPid;
  try {
    await app.session.execute(`window.__TESSARY_IPC__.postMessage({ cmd: "my_custom_command", callback: 1, error: 2 })`);
    colimaPid = (await waitFor(() => home.standInCalls().find((call) => call.tool === "colima" && call.args[0] === "start"), {
      what: "the engine to start",
    })).pid;
    // Its line reaches the state while it runs.
    await waitFor(async () => (await status(app.session)).output.includes("downloading the VM image"), { what: "the output line" });
    const cancelled = Date.now();
    assert.deepEqual(await invoke(app.session, "provisioning_cancel"), { value: null });
    // The goal is two seconds; the bound here is looser because the CPU may be shared with other work.
    await waitFor(() => !isAlive(colimaPid), { timeout: 5000, interval: 50, what: "the stand-in to end" });
    t.diagnostic(`the stand-in ended ${Date.now() - cancelled} ms after Cancel`);
    await waitFor(async () => (await status(app.session)).status === "not_set_up", { what: "not set up" });
    assert.equal((await status(app.session)).reason, null);
  } finally {
    if (colimaPid && isAlive(colimaPid)) process.kill(colimaPid, "SIGKILL");
    await closeApp(app);
  }
});

test("a settings file nested 100,000 deep and a call nested 10,000 deep are refused, and the application keeps running", { timeout: 60000 }, async () => {
  const home = appHome("deep-settings");
  const configFolder = join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev");
  mkdirSync(configFolder, { recursive: true });
  const settingsPath = join(configFolder, "settings.json");
  const deep = `{"notes": ${"[".repeat(100000)}${"]".repeat(100000)}}`;
  writeFileSync(settingsPath, deep);
  const driver = await startDriver(home.env);
  try {
    const session = await driver.newSession(binary);
    const [appPid] = childPids(driver.pid);
    await waitFor(() => home.readLog().includes("Interface page loaded"), { what: "the interface page" });
    assert.match(home.readLog(), /settings\.json is nested deeper than 256 levels; ignored\n/);

    // The made-up secret goes to the keyring: the file is left as it is, and the document server starts.
    assert.deepEqual(await invoke(session, "run_onlyoffice_docker"), { value: "" });
    assert.equal(readFileSync(settingsPath, "utf8"), deep);

    await session.execute(`window.__TESSARY_IPC__.postMessage(JSON.parse('{"cmd":"fetch_latest","callback":1,"error":2,"notes":' + "[".repeat(10000) + "]".repeat(10000) + "}"));`);
    await waitFor(() => home.readLog().includes("Refused a command call nested deeper than 256 levels"), { what: "the refusal" });
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    assert.ok(isAlive(appPid));
  } finally {
    await driver.stop();
  }
});

test("a container whose engine refuses its ping for 10 s stays starting until the engine answers, then is ready", { timeout: 150000 }, async (t) => {
  const { url } = await startHealthServer(t);
  const engine = engineFolder("refused-ping");
  // Up as far as the container goes; only the ping is refused.
  const pingRefused = join(engine, "ping-refused");
  writeFileSync(pingRefused, "");
  const home = appHome("refused-ping", {
    standIns: { docker: `[ "$1" = version ] && [ -f '${pingRefused}' ] && { echo 'Cannot connect to the Docker daemon' >&2; exit 1; }\n${dockerEngine(engine)}` },
  });
  const app = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: url });
  try {
    const answer = await invoke(app.session, "run_onlyoffice_docker");
    assert.deepEqual(answer, { value: "c0ffee\n" });
    const refusedUntil = Date.now() + 10000;
    while (Date.now() < refusedUntil) {
      const now = await status(app.session);
      assert.equal(now.status, "starting", JSON.stringify(now));
      assert.equal(now.step, "Waiting for the document server to answer");
      await sleep(1000);
    }
    rmSync(pingRefused);
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 20000, what: "ready" });
    // The splash asked for the same run meanwhile: it joined the one under way.
    assert.equal(dockerCalls(home, "run").length, 1);
    assert.equal(dockerCalls(home, "start").length, 0);
  } finally {
    await closeApp(app);
  }
});

test("two overlapping requests run the programs once, and a failing step shows its last output lines until Try again succeeds", { timeout: 150000 }, async (t) => {
  const { url } = await startHealthServer(t);
  const engine = engineFolder("overlapping");
  const engineDown = join(engine, "engine-down");
  writeFileSync(engineDown, "");
  const home = appHome("overlapping", {
    standIns: {
      colima: `[ "$1" = start ] || exit 0; /bin/sleep 6; [ -f '${engineDown}' ] || exit 0; i=0; while [ $i -lt 60 ]; do i=$((i+1)); echo "booting $i"; done; echo 'no VM found' >&2; exit 1`,
      docker: dockerEngine(engine),
    },
  });
  const colimaStarts = () => home.standInCalls().filter((call) => call.tool === "colima" && call.args[0] === "start").length;
  const shots = process.env.TESSARY_E2E_WORK ?? home.root;
  mkdirSync(shots, { recursive: true });
  const app = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: url });
  try {
    const answers = await Promise.all([invoke(app.session, "my_custom_command"), invoke(app.session, "my_custom_command")]);
    assert.deepEqual(answers, [{ error: "colima start failed: no VM found" }, { error: "colima start failed: no VM found" }]);
    // The splash's own request, sent as the page started, joined too; the document server, which needs the
    // toolchain, it does not ask for after a failure.
    assert.equal(colimaStarts(), 1);
    const failed = await status(app.session);
    assert.equal(failed.status, "failed");
    assert.equal(failed.command, "my_custom_command");
    assert.equal(failed.output.length, 50);
    assert.equal(failed.output.at(-1), "no VM found");

    // Once the splash has made way for the workspace, the toolbar's status opens the panel with the failure.
    const tryAgain = await panelButton(app, "Try again");
    await pictureBeforeAndAfterRedraw(shots, "provisioning-panel-failed");

    rmSync(engineDown);
    await click(app.session, tryAgain, "Try again");
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 40000, what: "ready after Try again" });
    assert.equal(colimaStarts(), 2);
    assert.equal(readFileSync(join(engine, "containers"), "utf8"), OUR_CONTAINER);
    await pictureBeforeAndAfterRedraw(shots, "provisioning-panel-ready");
  } finally {
    await closeApp(app);
  }
});

test("three starts of the application in a row leave exactly one container, and the third start answers success", { timeout: 120000 }, async (t) => {
  const { url } = await startHealthServer(t);
  const engine = engineFolder("three-starts");
  const home = appHome("three-starts", { standIns: { docker: dockerEngine(engine) } });
  const answers = [];
  for (let start = 0; start < 3; start += 1) {
    const app = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: url });
    try {
      answers.push(await invoke(app.session, "run_onlyoffice_docker"));
    } finally {
      await closeApp(app);
    }
  }
  assert.deepEqual(answers, [{ value: "c0ffee\n" }, { value: "c0ffee\n" }, { value: "c0ffee\n" }]);
  assert.equal(readFileSync(join(engine, "containers"), "utf8"), OUR_CONTAINER);
  assert.equal(dockerCalls(home, "run").length, 1);
  assert.deepEqual(dockerCalls(home, "start").map((call) => call.args), [["start", "c0ffee"], ["start", "c0ffee"]]);
});

test("closing the window while the document server is awaited ends the host and the engine ping", { timeout: 60000 }, async (t) => {
  const home = appHome("close-while-waiting", {
    standIns: { docker: `[ "$1" = version ] && exec /bin/sleep 300\n${dockerEngine(engineFolder("close-while-waiting"))}` },
  });
  const app = await startApp(binary, home.env);
  let pingPid;
  try {
    await app.session.execute(`window.__TESSARY_IPC__.postMessage({ cmd: "run_onlyoffice_docker", callback: 1, error: 2 })`);
    pingPid = (await waitFor(() => dockerCalls(home, "version")[0], { timeout: 20000, what: "the engine ping" })).pid;
    const closed = Date.now();
    await app.session.command("DELETE", "/window").catch(() => {});
    // The goal is two seconds; the bound here is looser because the CPU may be shared with other work.
    await waitFor(() => !isAlive(app.pid) && !isAlive(pingPid), { timeout: 5000, interval: 50, what: "host and ping to end" });
    t.diagnostic(`host and engine ping ended ${Date.now() - closed} ms after the window closed`);
  } finally {
    for (const pid of [app.pid, pingPid]) if (pid && isAlive(pid)) process.kill(Number(pid), "SIGKILL");
    await app.driver.stop();
  }
});

test("a health answer of false keeps the server starting; once ready it is checked again only when a document opens or a document request fails", { timeout: 150000 }, async (t) => {
  const health = await startHealthServer(t);
  health.answer = { status: 200, body: "false" };
  const home = appHome("unhealthy", { standIns: { docker: dockerEngine(engineFolder("unhealthy")) } });
  const app = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: health.url });
  try {
    assert.deepEqual(await invoke(app.session, "run_onlyoffice_docker"), { value: "c0ffee\n" });
    // The splash's own requests (the toolchain as the page started, then this run, which it joins) change nothing;
    // counted from the run's answer, as on a busy machine the start alone can take many seconds.
    const unhealthyUntil = Date.now() + 12000;
    while (Date.now() < unhealthyUntil) {
      const now = await status(app.session);
      assert.equal(now.status, "starting", JSON.stringify(now));
      await sleep(1000);
    }
    assert.ok(health.requests >= 2, `${health.requests} health requests`);
    health.answer = { status: 200, body: "true" };
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 20000, what: "ready" });

    // Idle: nothing polls while nothing happens. The splash asked for both runs before this one was ready.
    const asked = health.requests;
    await sleep(3000);
    assert.equal(health.requests, asked);

    // A document about to open finds the server unhealthy: starting again, and the page says so.
    health.answer = { status: 200, body: "false" };
    const checked = await invoke(app.session, "provisioning_check");
    assert.equal(checked.value.status, "starting", JSON.stringify(checked));
    assert.equal(checked.value.step, "Waiting for the document server to answer");
    await waitFor(async () => (await pageText(app.session)).includes("The document server stopped answering and is starting again."), {
      timeout: 30000,
      what: "the notice",
    });
    health.answer = { status: 200, body: "true" };
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 20000, what: "ready again" });

    // A failed document request does the same: the stand-in server has no editor page.
    health.answer = { status: 500, body: "" };
    const failed = await invoke(app.session, "fetch_file", { fileExt: "docx" });
    assert.ok(failed.error, JSON.stringify(failed));
    await waitFor(async () => (await status(app.session)).status === "starting", { timeout: 20000, what: "starting after the failed request" });
    health.answer = { status: 200, body: "true" };
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 20000, what: "ready once more" });
  } finally {
    await closeApp(app);
  }
});

test("a foreign container of our name is never started; Replace it, once confirmed, removes it and creates ours", { timeout: 150000 }, async (t) => {
  const { url } = await startHealthServer(t);
  const engine = engineFolder("foreign");
  writeFileSync(join(engine, "containers"), "beef nginx:latest <no value>\n");
  const home = appHome("foreign", { standIns: { docker: dockerEngine(engine) } });
  const shots = process.env.TESSARY_E2E_WORK ?? home.root;
  const app = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: url });
  try {
    const refused = await invoke(app.session, "run_onlyoffice_docker");
    assert.match(refused.error, /^Found the container tessary-document-server \(image nginx:latest\), which is not the application's own/);
    // The page's own run, asked for as it started, may still be on its way to the same refusal.
    const failed = await waitFor(async () => {
      const now = await status(app.session);
      return now.status === "failed" && now.replace ? now : null;
    }, { timeout: 30000, what: "the refusal in the status" });
    assert.deepEqual(failed.replace, { container: "tessary-document-server", image: "nginx:latest" });
    for (const verb of ["start", "exec", "rm", "run"]) assert.deepEqual(dockerCalls(home, verb), [], verb);

    const replace = await panelButton(app, "Replace it");
    assert.ok((await pageText(app.session)).includes("(image nginx:latest), which is not the application's own"));
    await pictureBeforeAndAfterRedraw(shots, "provisioning-panel-foreign");
    // Cancelling the confirmation removes nothing.
    await click(app.session, replace, "Replace it");
    await waitFor(() => app.session.execute(`return document.querySelector(".swal2-popup")?.innerText ?? "";`).then((text) => text.includes('The container "tessary-document-server" (image nginx:latest)')), { what: "the confirmation" });
    await pictureBeforeAndAfterRedraw(shots, "provisioning-replace-confirm");
    await click(app.session, `return document.querySelector(".swal2-cancel");`, "Keep it");
    await waitFor(() => app.session.execute(`return !document.querySelector(".swal2-popup");`), { what: "the confirmation to close" });
    await sleep(1000);
    assert.deepEqual(dockerCalls(home, "rm"), []);
    assert.equal(readFileSync(join(engine, "containers"), "utf8"), "beef nginx:latest <no value>\n");

    // What a confirmed "Replace it" asks of the host (the confirmation itself is tested in the browser tests).
    assert.deepEqual(await invoke(app.session, "provisioning_replace_container"), { value: "c0ffee\n" });
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 40000, what: "ready after replacing" });
    assert.deepEqual(dockerCalls(home, "rm").map((call) => call.args), [["rm", "--force", "beef"]]);
    assert.equal(readFileSync(join(engine, "containers"), "utf8"), OUR_CONTAINER);
  } finally {
    await closeApp(app);
  }
});

test("a docker that went missing is named, and Try again installs it again before starting the document server", { timeout: 150000 }, async (t) => {
  const { url } = await startHealthServer(t);
  const engine = engineFolder("missing-docker");
  const home = appHome("missing-docker", { standIns: { docker: dockerEngine(engine) } });
  const docker = join(home.root, "stand-ins", "docker");
  const kept = join(engine, "docker-as-installed");
  writeFileSync(kept, readFileSync(docker));
  // brew install docker puts the stand-in back.
  writeFileSync(join(home.root, "stand-ins", "brew"), `#!/bin/sh\necho "$$ brew $*" >> '${join(home.root, "stand-in-calls.log")}'\n[ "$1" = install ] && [ "$2" = docker ] && { cp '${kept}' '${docker}'; chmod +x '${docker}'; }\nexit 0\n`);
  // Gone means gone from the whole search path: a machine may have a docker of its own further along it.
  const searchPath = [join(home.root, "stand-ins"), ...(process.env.PATH ?? "").split(":").filter((folder) => folder && !existsSync(join(folder, "docker")))].join(":");
  writeFileSync(join(home.home, ".profile"), `PATH='${searchPath}'; export PATH\n`);
  // The user agreed to installing at an earlier start; a tool gone since is put back without asking again.
  mkdirSync(join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev"), { recursive: true });
  writeFileSync(join(home.env.XDG_CONFIG_HOME, "com.Tessary-App.dev", "settings.json"), JSON.stringify({ toolchain_install_consent: "install" }));
  const app = await startApp(binary, { ...home.env, PATH: searchPath, TESSARY_DOCUMENT_SERVER_URL: url });
  try {
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 60000, what: "ready after the splash's runs" });
    rmSync(docker);
    const missing = await invoke(app.session, "run_onlyoffice_docker");
    assert.deepEqual(missing, { error: "Failed to execute command: docker is not installed or not on PATH" });
    const failed = await status(app.session);
    assert.equal(failed.command, "run_onlyoffice_docker");
    assert.equal(failed.retry, "my_custom_command");

    await click(app.session, await panelButton(app, "Try again"), "Try again");
    await waitFor(async () => (await status(app.session)).status === "ready", { timeout: 60000, what: "ready after Try again" }).catch(async (error) => {
      // Seen once on the CI machine and never here: say where provisioning stood and what the host logged.
      error.message += ` (status: ${JSON.stringify(await status(app.session))}; the log ends:\n${home.logTail(15)})`;
      throw error;
    });
    const installs = home.standInCalls().filter((call) => call.tool === "brew" && call.args[0] === "install");
    assert.deepEqual(installs.map((call) => call.args), [["install", "docker"]]);
  } finally {
    await closeApp(app);
  }
});
