// The popups from the real keyboard (XTEST key presses on the focused window): the focus ring shows where the
// keys are, the launcher opens with its search field focused, typing selects the first match, Escape closes
// it and the focus goes to the workspace, never left on the Launch button; the theme menu opens with its first
// row focused and gives the focus back to the window Tab left. Then the workspace is idle again: the display
// stops changing.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { appHome, DOCKER_SET_UP } from "./support/app_home.mjs";
import { viewableWindowsTitled } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { grabScreen, nearColour, pixelAt, stillScreen } from "./support/screen.mjs";
import { startApp, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
// The focus ring's dark inner band (--focus-ring-inner in the style sheet).
const RING = [30, 58, 138];

const home = appHome("popup-keys", { standIns: { docker: DOCKER_SET_UP } });
const shots = join(home.root, "shots");
mkdirSync(shots);

const key = (...keys) => execFileSync("xdotool", ["key", "--delay", "80", ...keys], { timeout: 10000 });
const type = (text) => execFileSync("xdotool", ["type", "--delay", "80", text], { timeout: 10000 });

describe("popups from the real keyboard", { timeout: 240000 }, () => {
  let app;
  before(async () => {
    app = await startApp(binary, home.env);
  });
  after(async () => app?.driver.stop());

  // What has the focus, by its label or text, and the box of the element the ring is drawn around.
  const focus = () =>
    app.session.execute(`
      const element = document.activeElement;
      if (!element || element === document.body) return { name: "body" };
      const ringed = element.closest(".launcher-search") ?? element;
      const r = ringed.getBoundingClientRect();
      return { name: (element.getAttribute("aria-label") || element.textContent).trim(), box: { left: r.left, top: r.top, bottom: r.bottom } };`);

  // Waits until the focus is on `name`; a failure tells where it is instead.
  const focusReaches = async (name) => {
    let last;
    try {
      return await waitFor(async () => ((last = await focus()).name === name ? last : null), { ...settle, what: `the focus on ${name}` });
    } catch (error) {
      throw new Error(`${error.message}; it is on ${JSON.stringify(last)}`);
    }
  };

  // The ring's dark band lies right outside the box, 2 px wide: look at the middle of its left side.
  // The machine may be busy: a key press can take seconds to reach the page.
  const settle = { timeout: 30000, interval: 250 };

  const ringShownAt = (shot, { box }) => nearColour(pixelAt(shot, Math.round(box.left) - 2, Math.round((box.top + box.bottom) / 2)), RING, 24);

  // Polled, not taken once the display is still: a caret blinks in the search field, and a busy machine
  // can take longer than a still interval to paint. The last screenshot stays for a look.
  const ringComesAround = (focused, label) => {
    const shot = join(shots, `${label}.png`);
    const started = Date.now();
    return waitFor(
      () => {
        const shown = ringShownAt(grabScreen(shot), focused);
        if (shown) console.log(`# ${label}: the ring showed ${Date.now() - started} ms after the focus moved (${shot})`);
        return shown;
      },
      { ...settle, what: `a focus ring around ${focused.name} at ${JSON.stringify(focused.box)} (${shot})` },
    );
  };

  test("the launcher and the theme menu from the keyboard, with a focus ring wherever the keys are", async () => {
    const { session } = app;
    await waitFor(() => session.execute(`return [...document.querySelectorAll("[role=toolbar] button")].length >= 5`), {
      timeout: 60000,
      interval: 500,
      what: "the toolbar",
    });
    const [window] = viewableWindowsTitled("Tessary-App");
    execFileSync("xdotool", ["windowactivate", "--sync", window, "windowfocus", "--sync", window], { timeout: 10000 });
    // From the Theme button on, only keys move the focus.
    await session.execute(`[...document.querySelectorAll("[role=toolbar] button")].find((b) => b.textContent.trim() === "Theme").focus();`);

    key("Tab", "Tab", "Tab");
    const onLaunch = await focusReaches("Launch");
    await ringComesAround(onLaunch, "launch-button");

    key("Return");
    await focusReaches("Search apps");
    type("goo");
    await waitFor(() => session.execute(`return document.querySelector("[role=option][aria-selected=true]")?.textContent === "Google"`), {
      ...settle,
      what: "Google selected",
    });
    // The list is shorter now, and the panel with it: the field is where it is after typing.
    await ringComesAround(await focusReaches("Search apps"), "launcher-typed");

    key("Escape");
    await focusReaches("Workspace");
    assert.equal(await session.execute(`return document.querySelector("[role=dialog]")`), null);

    // From the workspace round the windows to the toolbar's Theme button.
    key("Tab", "Tab", "Tab", "Tab");
    await focusReaches("Theme");
    key("Return");
    await focusReaches("Custom");
    key("Down");
    const onLight = await focusReaches("Light");
    await ringComesAround(onLight, "theme-menu");
    key("Escape");
    await focusReaches("New Portal, portal 2 of 2");
    assert.equal(await session.execute(`return document.querySelector("[role=menu]")`), null);
    // Idle again: nothing on the display changes any more.
    await stillScreen(shots, "idle", { timeout: 20000 });
  });
});
