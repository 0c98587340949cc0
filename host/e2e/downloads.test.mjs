// Downloads and new-window links in the real window: every download waits for the user in a save dialog
// (nothing is written before the user confirms, nothing after a cancel), and a web link the user clicks for
// a new window opens in the default browser, here a stand-in that records what it is given.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { chmodSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "./support/app_home.mjs";
import { childPids, isRunning, viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startLocalSite } from "./support/local_site.mjs";
import { click, invoke } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
// The sandbox of the embedded pages in the interface's windows (ui/scene/windows/WindowBody.tsx).
const SANDBOX = "allow-same-origin allow-scripts allow-popups allow-forms allow-downloads";
const SERVED = Buffer.from([0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x37, 0x0a, 0x00, 0xff, 0xfe, 0x0a]);

const app = appHome("downloads");
const downloadFolder = join(app.home, "Downloads");
const browserCalls = join(app.root, "browser-calls.txt");

// The download folder as the desktop names it, and a default browser for web links that records its address.
function prepareHome() {
  mkdirSync(downloadFolder, { recursive: true });
  const config = app.env.XDG_CONFIG_HOME;
  mkdirSync(config, { recursive: true });
  writeFileSync(join(config, "user-dirs.dirs"), 'XDG_DOWNLOAD_DIR="$HOME/Downloads"\n');
  const browser = join(app.root, "browser");
  writeFileSync(browser, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${browserCalls}'\n`);
  chmodSync(browser, 0o755);
  const applications = join(app.env.XDG_DATA_HOME, "applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, "stand-in-browser.desktop"),
    `[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=${browser} %u\n` +
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n",
  );
  writeFileSync(
    join(config, "mimeapps.list"),
    "[Default Applications]\nx-scheme-handler/http=stand-in-browser.desktop\nx-scheme-handler/https=stand-in-browser.desktop\n",
  );
}

// Where a download would land unasked: anything in the download folder, files directly in home.
function filesInReach() {
  const downloaded = readdirSync(downloadFolder, { recursive: true }).map((name) => join("Downloads", name));
  const inHome = readdirSync(app.home, { withFileTypes: true }).filter((entry) => !entry.isDirectory()).map((entry) => entry.name);
  return [...downloaded, ...inHome].sort();
}

const xdotool = (...args) => execFileSync("xdotool", args.map(String), { encoding: "utf8", timeout: 5000 });

// GTK takes keys only in its focused window, and XTEST keys go to the window that has the focus.
async function focusSaveDialog() {
  const [id] = await waitFor(() => viewableWindowsTitled("Save File"), { timeout: 15000, what: "the save dialog" });
  xdotool("windowactivate", "--sync", id);
  xdotool("windowfocus", "--sync", id);
  // The dialog fills its folder list after it is mapped; keys typed before land nowhere.
  await sleep(500);
}

async function dialogClosed() {
  await waitFor(() => viewableWindowsTitled("Save File") === null, { what: "the save dialog to close" });
}

const browserReceived = () => (existsSync(browserCalls) ? readFileSync(browserCalls, "utf8").split("\n").filter(Boolean) : []);

// A download the interface page starts itself: a blob: link with a download name.
const DOWNLOAD_FROM_INTERFACE = `
  const [name, text] = arguments;
  const link = document.createElement("a");
  link.download = name;
  link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
  document.body.append(link);
  link.click();
  link.remove();`;

describe("downloads and new-window links in the real window", { timeout: 180000 }, () => {
  let driver, session, site, untouched;

  // Shows path of the site in an embedded page with the interface windows' sandbox, above everything else.
  const embed = (path) =>
    session.execute(
      `const [src, sandbox] = arguments;
       document.querySelectorAll("iframe.under-test").forEach((frame) => frame.remove());
       const frame = document.createElement("iframe");
       frame.className = "under-test";
       frame.sandbox = sandbox;
       frame.style.cssText = "position: fixed; left: 100px; top: 100px; width: 400px; height: 300px; z-index: 2147483647; border: 0";
       frame.src = src;
       frame.onload = () => (frame.dataset.loaded = "yes");
       document.body.appendChild(frame);`,
      `${site.origin}${path}`,
      SANDBOX,
    );

  before(async () => {
    prepareHome();
    site = await startLocalSite({
      "/report": {
        headers: { "content-type": "application/pdf", "content-disposition": 'attachment; filename=".invoice.pdf"' },
        body: SERVED,
      },
      "/download-link": `<a id="file" download href="/report">report</a><script>document.getElementById("file").click();</script>`,
      "/links": `<style>body { margin: 0 } a { display: block; height: 100vh }</style>
        <a target="_blank" href="/elsewhere">elsewhere</a>
        <script>setTimeout(() => window.open("/unasked"), 100);</script>`,
      "/elsewhere": "<p>elsewhere</p>",
      "/unasked": "<p>unasked</p>",
    });
    driver = await startDriver(app.env);
    session = await driver.newSession(binary);
    await waitFor(async () => (await session.execute("return document.readyState")) === "complete", {
      what: "the entry page to load",
    });
    untouched = filesInReach();
  });

  after(async () => {
    await driver?.stop();
    await site?.close();
  });

  test("an embedded page's attachment waits for the save dialog, and a cancel writes nothing", async () => {
    await embed("/report");
    await focusSaveDialog();
    assert.deepEqual(filesInReach(), untouched);
    // The window goes on serving the page while the dialog is open; a second download is refused meanwhile.
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    await session.execute(DOWNLOAD_FROM_INTERFACE, "notes.txt", "refused");
    await waitFor(() => app.readLog().includes("Refused a download while a save dialog is open: blob:tessary://localhost/"), {
      what: "the second download to be refused",
    });
    xdotool("key", "Escape");
    await dialogClosed();
    await waitFor(() => app.readLog().includes(`Nothing saved from ${site.origin}/report: the save dialog was cancelled`), {
      what: "the cancel in the log",
    });
    await sleep(500);
    assert.deepEqual(filesInReach(), untouched);
  });

  test("an <a download> confirmed in the dialog is saved under the offered name in the download folder", async () => {
    await embed("/download-link");
    await focusSaveDialog();
    assert.deepEqual(filesInReach(), untouched);
    xdotool("key", "Return");
    await dialogClosed();
    // The page's ".invoice.pdf" is offered without its hiding dot.
    const saved = join(downloadFolder, "invoice.pdf");
    await waitFor(() => app.readLog().includes(`Saved the download of ${site.origin}/report to ${saved}`), {
      what: "the download to be saved",
    });
    assert.deepEqual(readFileSync(saved), SERVED);
    assert.deepEqual(filesInReach(), [...untouched, "Downloads/invoice.pdf"].sort());
  });

  test("the interface page's own download goes through the same dialog and takes the name typed there", async () => {
    await session.execute(DOWNLOAD_FROM_INTERFACE, "notes.txt", "notes from the interface");
    await focusSaveDialog();
    xdotool("key", "ctrl+a");
    xdotool("type", "--delay", "40", "typed.txt");
    xdotool("key", "Return");
    await dialogClosed();
    const saved = join(downloadFolder, "typed.txt");
    await waitFor(() => existsSync(saved) && readFileSync(saved, "utf8") === "notes from the interface", {
      what: "the typed file name to be saved",
    });
    assert.deepEqual(filesInReach(), [...untouched, "Downloads/invoice.pdf", "Downloads/typed.txt"].sort());
  });

  test("a web link clicked for a new window opens in the default browser; one opened without a click does not", async () => {
    await embed("/links");
    // A click before the embedded page has loaded lands on an empty frame.
    await click(session, `return document.querySelector("iframe.under-test[data-loaded]")`, "the embedded page of links");
    await waitFor(() => browserReceived().length > 0, { what: "the default browser to be started" });
    await sleep(500);
    assert.deepEqual(browserReceived(), [`${site.origin}/elsewhere`]);
    assert.match(app.readLog(), new RegExp(`Opened ${site.origin}/elsewhere in the default browser`));
    assert.equal(await session.url(), "tessary://localhost/index.html");
  });

  test("closing the window while a save dialog is open ends the host and writes nothing", async () => {
    const [appPid] = childPids(driver.pid);
    const before = filesInReach();
    await embed("/report");
    await focusSaveDialog();
    // The window unloads its page and closes while WebDriver still asks after it, so the reply may be an error.
    await session.delete().catch(() => {});
    await waitFor(() => !isRunning(appPid), { what: "the application to exit" });
    assert.deepEqual(filesInReach(), before);
  });
});
