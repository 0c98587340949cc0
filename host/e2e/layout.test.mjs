// A moved window survives the process being killed outright: the page stores a change within a fraction
// of a second by itself, without a later settings write or the page being closed.
import { test } from "node:test";
import assert from "node:assert/strict";

import { appHome } from "./support/app_home.mjs";
import { childPids, isAlive } from "./support/desktop.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { workspaceShown } from "./support/page.mjs";
import { startApp, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

// App - 2 of the first workspace, by its window id.
const TITLE_BAR = `document.querySelector('[data-window="0:2"]:not([data-window-body])')`;
const where = (session) =>
  session.execute(`const r = ${TITLE_BAR}?.getBoundingClientRect(); return r && r.width > 0 ? [Math.round(r.left), Math.round(r.top)] : null;`);

// The title bar once it stands still: two looks a while apart agree.
async function settled(session) {
  let last = null;
  return waitFor(async () => {
    const now = await where(session);
    const still = now && last && now[0] === last[0] && now[1] === last[1];
    last = now;
    return still ? now : null;
  }, { timeout: 30000, interval: 500, what: "App - 2 to stand still" });
}

async function startToWorkspace(env) {
  const app = await startApp(binary, env);
  await workspaceShown(app.session);
  return app;
}

test("a window moved a second before the process is killed is where it was left at the next start", { timeout: 240000 }, async () => {
  const { env } = appHome("layout");
  const first = await startToWorkspace(env);
  let second;
  try {
    const before = await settled(first.session);
    // Four steps to the right with the window's own keys, as a user's Alt+Right; the window is drawn at its
    // new place with the next frame, which a busy machine may draw late.
    await first.session.execute(`
      document.querySelector('[aria-label="Workspace"] [role="group"][aria-label^="App - 2,"]').focus();
      for (let i = 0; i < 4; i++) {
        document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", altKey: true, bubbles: true }));
      }`);
    const moved = await waitFor(async () => {
      const now = await where(first.session);
      return now && now[0] > before[0] + 20 ? now : null;
    }, { timeout: 15000, what: `App - 2 to move from ${before}` });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const engine = childPids(first.pid);
    process.kill(first.pid, "SIGKILL");
    await waitFor(() => !isAlive(first.pid), { what: "the killed process to end" });
    await first.driver.stop();
    // The web engine's processes follow their host; any left behind would hold the storage.
    await waitFor(() => engine.every((pid) => !isAlive(pid)), { timeout: 15000, what: "the engine's processes to end" });

    second = await startToWorkspace(env);
    const restored = await settled(second.session);
    // Drawn positions are rounded to whole pixels, which may tip either way.
    assert.ok(Math.abs(restored[0] - moved[0]) <= 2 && Math.abs(restored[1] - moved[1]) <= 2, `left at ${moved}, back at ${restored}`);
  } finally {
    if (isAlive(first.pid)) process.kill(first.pid, "SIGKILL");
    await first.driver.stop();
    if (second) {
      await second.session.delete().catch(() => {});
      if (isAlive(second.pid)) process.kill(second.pid, "SIGKILL");
      await second.driver.stop();
    }
  }
});
