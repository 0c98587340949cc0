// The real window's picture, as the display shows it, for the files that check it: the still picture must be
// the one the page draws when it is made to draw again (a pointer move over the sky).
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { viewableWindowsTitled } from "./desktop.mjs";
import { grabScreen, nearColour, pictureBeforeAndAfterRedraw, pixelAt, SKY_POINT } from "./screen.mjs";
import { waitFor } from "./webdriver.mjs";

export const SKY = { light: [211, 209, 233], dark: [0, 0, 0] };
// Text carets and anti-aliasing aside, a picture drawn again is the same picture.
export const AGREEING_SHARE = 0.002;
export const WHITE = [255, 255, 255];

// A point inside the toolbar, above its icons.
const TOOLBAR_POINT = { x: 640, y: 706 };

// Checks of the application run in `home` (from appHome), with the screenshots in a folder of the home's run.
export function windowPicture(binary, home) {
  const shots = join(home.root, "shots");
  mkdirSync(shots, { recursive: true });

  // The workspace is on screen once the sky shows at the top of the view and the toolbar at the bottom. The
  // boot splash is white all over; before the page's script has run (seconds on a busy machine) the page's
  // own background is the sky all over.
  async function waitForWorkspace(theme = "light") {
    let seen = "nothing";
    try {
      await waitFor(
        () => {
          const shot = grabScreen(join(shots, "waiting.png"));
          const sky = pixelAt(shot, SKY_POINT.x, SKY_POINT.y);
          const toolbar = pixelAt(shot, TOOLBAR_POINT.x, TOOLBAR_POINT.y);
          seen = `sky point ${sky.join(",")}, toolbar point ${toolbar.join(",")}`;
          return nearColour(sky, SKY[theme]) && nearColour(toolbar, WHITE);
        },
        { timeout: 90000, interval: 1000, what: "the workspace's sky and toolbar" },
      );
    } catch (error) {
      // The screenshots go with the run's folder: say here what was on screen and what the application logged.
      error.message += ` (last seen: ${seen}; the log ends:\n${home.logTail()})`;
      throw error;
    }
  }

  async function assertAgrees(label, theme = "light") {
    const { before, changed } = await pictureBeforeAndAfterRedraw(shots, label);
    assert.ok(changed <= AGREEING_SHARE, `${label}: ${(changed * 100).toFixed(2)} % of the screen changed when the page drew again (${before})`);
    assert.ok(nearColour(pixelAt(before, SKY_POINT.x, SKY_POINT.y), SKY[theme]), `${label}: no ${theme} sky at the top (${before})`);
    return before;
  }

  // The executable started as from a desktop, without WebDriver.
  async function startDirectly(label) {
    const child = spawn(binary, [], { env: home.env, stdio: "ignore" });
    const exited = new Promise((resolve) => child.once("exit", resolve));
    await waitFor(() => viewableWindowsTitled("Tessary-App"), { timeout: 30000, what: `the window (${label})` });
    return {
      async stop() {
        child.kill("SIGTERM");
        await Promise.race([exited, sleep(5000).then(() => child.kill("SIGKILL"))]);
      },
    };
  }

  return { shots, waitForWorkspace, assertAgrees, startDirectly };
}
