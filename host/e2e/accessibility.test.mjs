// The real window as a screen reader gets it: the accessibility tree WebKitGTK gives the accessibility bus,
// read the way a screen reader reads it (AT-SPI). Only the automation session waits on the page; what is
// asserted is what the bus gives.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";

import { startAccessibilityBus, nodesOf } from "./support/accessibility.mjs";
import { appHome } from "./support/app_home.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startSecretService } from "./support/secret_service.mjs";
import { childPids } from "./support/desktop.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
// What AT-SPI calls the roles the page gives: a group, a labelled region and an error notice.
const GROUP = "panel";
const REGION = "landmark";
const ALERT = "notification";

const withRole = (tree, role, name) => nodesOf(tree).filter((n) => n.role === role && (name === undefined || n.name === name));
/** The controls inside a node, as "role name". */
const heard = (node) =>
  nodesOf(node)
    .slice(1)
    .flatMap((n) => (n.name ? [`${n.role} ${n.name}`] : []));

const isClose = (said) => said === "push button Close";

describe("the real window to a screen reader", { timeout: 240000 }, () => {
  let keyringless, bus, app;

  before(async () => {
    // No Secret Service on the application's session bus: the application says so in a notice, read out here.
    keyringless = await startSecretService("none");
    bus = await startAccessibilityBus(keyringless.address);
    const driver = await startDriver(bus.accessibleEnv(appHome("accessibility").env));
    const session = await driver.newSession(binary);
    app = { driver, session, pid: childPids(driver.pid)[0] };
    // A notice goes by itself after 8 s, which a read of the whole tree on a busy machine can outlast: the page
    // keeps it here, from before the page's load, after which the workspace and its notices mount.
    await waitFor(async () => (await session.execute("return document.readyState")) !== "loading", { what: "the entry page's script" });
    await session.execute(`
      const later = window.setTimeout;
      window.setTimeout = (run, ms, ...args) => (ms === 8000 ? 0 : later(run, ms, ...args));`);
  });

  after(async () => {
    await app?.driver.stop();
    await bus?.stop();
    await keyringless?.stop();
  });

  test("each window is a group holding its title bar, named with its place; the notice is read with its text; nothing of a hidden window is there", async () => {
    // The notice shows with the workspace.
    let last = null;
    const tree = await waitFor(
      async () => {
        last = await bus.tree(app.pid);
        // Read again until the notice is there and both windows' parts have reached their groups.
        const settled = last && withRole(last, ALERT).length > 0 && withRole(last, GROUP).filter((g) => heard(g).some(isClose)).length === 2;
        return settled ? last : null;
      },
      { timeout: 90000, interval: 500, what: "the workspace's groups and the notice in the accessibility tree" },
    ).catch((error) => {
      throw new Error(`${error.message}; last read: ${JSON.stringify(last && nodesOf(last).map((n) => `${n.role} ${n.name || n.text || ""}`))}`);
    });

    const [region] = withRole(tree, REGION, "Workspace");
    assert.ok(region, "the workspace region");
    const groups = withRole(region, GROUP).map((group) => ({ name: group.name, heard: heard(group) }));
    assert.deepEqual(groups.map((g) => g.name), ["App - 2, window 1 of 2", "New Portal, portal 2 of 2"]);
    assert.ok(groups[1].heard.includes("entry Portal title"), `the portal's group holds its title field: ${JSON.stringify(groups[1].heard)}`);
    for (const group of groups) {
      const { name } = group;
      assert.ok(group.heard.some(isClose), `${name} holds its Close: ${JSON.stringify(group.heard)}`);
      assert.ok(group.heard.some((h) => h.endsWith("button Border colour")), `${name} holds its Border colour: ${JSON.stringify(group.heard)}`);
    }
    // No title-bar control is heard on its own, outside its window's group.
    assert.equal(nodesOf(tree).filter((n) => n.name === "Close").length, 2);

    const notices = withRole(tree, ALERT).map((n) => n.name);
    assert.deepEqual(notices, [
      "Secrets cannot be stored in your keyring: no Secret Service is running on the session bus. The document " +
        "server's secret lasts until the application closes, and the next start makes a new one.",
    ]);

    // The hidden windows: the income statement and the Dev Settings panel.
    const hidden = nodesOf(tree).filter((n) => /Income Statement|Dev Settings/.test(`${n.name} ${n.text ?? ""}`) || n.role === "page tab list");
    assert.deepEqual(hidden, []);
  });
});
