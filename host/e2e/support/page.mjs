// Calls into the application's page through the bridge entry point, the way the interface does, and clicks
// in it with the real pointer.
import { execFileSync } from "node:child_process";

import { waitFor } from "./webdriver.mjs";

const INVOKE = `
  const [command, args, done] = arguments;
  const [ok, fail] = crypto.getRandomValues(new Uint32Array(2));
  const settle = (outcome) => { delete window["_" + ok]; delete window["_" + fail]; done(outcome); };
  window["_" + ok] = (value) => settle({ value });
  window["_" + fail] = (error) => settle({ error });
  window.__TESSARY_IPC__.postMessage({ cmd: command, callback: ok, error: fail, ...args });
`;

export function invoke(session, command, args = {}) {
  return session.executeAsync(INVOKE, command, args);
}

// A real pointer click (XTEST) at the centre of the first element the script returns. The window fills
// the screen from its top-left corner, so page coordinates are screen coordinates.
export async function click(session, findScript, what) {
  const box = await waitFor(
    () =>
      session.execute(`
        const element = (() => { ${findScript} })();
        if (!element) return null;
        const r = element.getBoundingClientRect();
        return r.width > 0 ? { x: Math.round(r.x + r.width / 2), y: Math.round(r.y + r.height / 2) } : null;`),
    { timeout: 60000, interval: 250, what },
  );
  execFileSync("xdotool", ["mousemove", String(box.x), String(box.y), "click", "1"], { timeout: 5000 });
}

// The workspace is shown: mounted, and the boot splash that covers it until its first frame is gone.
export function workspaceShown(session, timeout = 90000) {
  return waitFor(
    () => session.execute(`return document.querySelector('[aria-label="Workspace"]') !== null && document.querySelector("[data-boot-splash]") === null`),
    { timeout, interval: 250, what: "the workspace" },
  );
}
