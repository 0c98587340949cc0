// The workspace in the real window driven by the keyboard alone: key presses through the X server's test
// extension into the focused window, as a user's keyboard sends them, and no pointer event at all. The
// page is only read (through the automation session), never clicked.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";

import { appHome, DOCKER_SET_UP } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { workspaceShown } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

// One key (or chord, "shift+1") at a time, into whichever window has the keyboard focus.
const press = (...keys) => execFileSync("xdotool", ["key", "--delay", "150", ...keys]);
const type = (text) => execFileSync("xdotool", ["type", "--delay", "100", text]);

describe("the workspace from the keyboard alone, in the real window", { timeout: 300000 }, () => {
  let driver, session;

  before(async () => {
    const { env } = appHome("keyboard", { standIns: { docker: DOCKER_SET_UP } });
    driver = await startDriver(env);
    session = await driver.newSession(binary);
    await workspaceShown(session);
    const [window] = await waitFor(() => viewableWindowsTitled("Tessary-App"), { timeout: 30000, what: "the window" });
    // Keyboard focus only: the window manager is asked to focus the window, no pointer moves.
    execFileSync("xdotool", ["windowactivate", "--sync", window]);
  });

  after(async () => driver?.stop());

  const focused = () => session.execute(`return document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.tagName ?? null`);
  const groups = () => session.execute(`return [...document.querySelectorAll('[aria-label="Workspace"] [role="group"]')].map((g) => g.getAttribute("aria-label"))`);
  const said = () => session.execute(`return document.querySelector('[aria-label="Workspace changes"]')?.textContent ?? ""`);
  const waitUntil = (check, what, timeout = 30000) => waitFor(check, { timeout, interval: 250, what });

  // Round the windows and the toolbar until the window is reached.
  async function tabTo(name) {
    const seen = [];
    for (let i = 0; i < 16; i++) {
      press("Tab");
      const now = await focused();
      if (now?.startsWith(name)) return now;
      seen.push(now);
    }
    assert.fail(`Tab never reached ${name}: ${JSON.stringify(seen)}`);
  }

  test("opens the launcher and an app, walks to another window, shows them all, and goes through a portal and back", async () => {
    press("slash");
    await waitUntil(async () => (await focused()) === "Search apps", "the launcher's search field to have focus");
    type("google");
    press("Return");
    await waitUntil(async () => (await groups()).some((g) => g.startsWith("Google, window")), "the Google window");

    await tabTo("App - 2, window");
    assert.equal(await session.execute(`return document.activeElement.getAttribute("aria-current")`), "true");

    press("shift+1");
    await waitUntil(
      () =>
        session.execute(`
          return [...document.querySelectorAll('[data-window]:not([data-window-body])')]
            .map((bar) => bar.getBoundingClientRect())
            .filter((r) => r.width > 0)
            .every((r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight);`),
      "every window on screen",
    );

    // Into the embedded page and out again with Escape, which only the host sees there.
    await tabTo("Google, window");
    press("Return");
    await waitUntil(async () => (await focused()) === "IFRAME", "focus in the embedded page").catch(async (error) => {
      const frames = await session.execute(`return [...document.querySelectorAll("[data-window-body]")].map((b) => b.getAttribute("data-window-body") + ":" + (b.querySelector("iframe")?.getAttribute("src") ?? "-")).join(" ")`);
      const group = await session.execute(`return document.activeElement?.getAttribute("data-window-group")`);
      throw new Error(`${error.message}; focus on ${await focused()} (${group}); bodies ${frames}`);
    });
    press("Escape");
    await waitUntil(async () => (await focused())?.startsWith("Google, window"), "focus back on the Google window");

    await tabTo("New Portal, portal");
    press("Return");
    await waitUntil(async () => (await said()) === "Entered New Portal, 3 windows", "the portal's workspace");
    assert.ok((await groups()).some((g) => g.startsWith("App - 1, window")), JSON.stringify(await groups()));

    press("Escape");
    await waitUntil(async () => (await said()).startsWith("Left New Portal"), "the way back");
    assert.ok((await groups()).some((g) => g.startsWith("Google, window")), JSON.stringify(await groups()));
  });
});
