// The real window's picture at its start: the web engine composites the page itself, so only the real
// application can show a stale picture; the fault came and went with timing, so the start is tried several
// times, with the machine busy too.
import { after, before, test } from "node:test";
import { spawn } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome, DOCKER_SET_UP } from "./support/app_home.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startExampleService } from "./support/example_service.mjs";
import { windowPicture } from "./support/window_picture.mjs";

// Alone on the machine: its busy starts load every core on purpose, which no other file should run beside.
await leaseDisplay({ alone: true });

const home = appHome("start-picture", { standIns: { docker: DOCKER_SET_UP } });
const { waitForWorkspace, assertAgrees, startDirectly } = windowPicture(process.env.TESSARY_APP, home);

// Busy loops on every core, as other programs starting with the application would be.
function busyMachine() {
  const loops = [0, 1].map(() => spawn("sh", ["-c", "while :; do :; done"], { stdio: "ignore" }));
  return () => loops.forEach((loop) => loop.kill("SIGKILL"));
}

let service;
before(async () => {
  service = await startExampleService();
  home.env.TESSARY_DOCUMENT_SERVER_URL = service.origin;
});
after(async () => service?.close());

test("the real window's picture agrees with a redraw at each start, calm and busy", { timeout: 900000 }, async () => {
  for (const [run, busy] of [[1, false], [2, true], [3, true]]) {
    const stopBusy = busy ? busyMachine() : () => {};
    const app = await startDirectly(`start ${run}`);
    try {
      await waitForWorkspace();
      stopBusy();
      await sleep(5000); // the canvas fades in and the camera settles
      await assertAgrees(`start-${run}${busy ? "-busy" : ""}`);
    } finally {
      stopBusy();
      await app.stop();
    }
  }
});
