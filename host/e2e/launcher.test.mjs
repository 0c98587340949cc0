// The launcher in the real window: a new document is created through the real bridge on a stand-in of
// the document server's example service, and opens on that server's editor page.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";

import { appHome } from "./support/app_home.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startExampleService } from "./support/example_service.mjs";
import { click, workspaceShown } from "./support/page.mjs";
import { startDriver, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;
// The name the stand-in gives a new document.
const NEW_FILE = "new.docx";

describe("the launcher in the real window", { timeout: 180000 }, () => {
  let driver, session, service;

  before(async () => {
    service = await startExampleService();
    const { env } = appHome("launcher");
    driver = await startDriver({ ...env, TESSARY_DOCUMENT_SERVER_URL: service.origin });
    session = await driver.newSession(binary);
    // The toolbar is in the page under the boot splash before it can be clicked.
    await workspaceShown(session);
  });

  after(async () => {
    await driver?.stop();
    await service?.close();
  });

  test('"Only Office - Document" creates a document through fetch_file and opens its editor page', async () => {
    await click(session, `return [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Launch");`, "the Launch button");
    await click(
      session,
      `return [...document.querySelectorAll("li")].find((li) => li.textContent.trim() === "Only Office - Document");`,
      "the launcher's list",
    );

    const src = await waitFor(
      () =>
        session.execute(`
          const frame = [...document.querySelectorAll("iframe")].find((f) => (f.getAttribute("src") ?? "").includes("fileName="));
          return frame ? frame.getAttribute("src") : null;`),
      { timeout: 30000, what: "the new document's window" },
    );
    assert.equal(src, `${service.origin}/example/editor?fileName=${NEW_FILE}`);
    assert.ok(src.endsWith(NEW_FILE));
    assert.deepEqual(service.created, ["docx"]);
    // The embedded page itself was loaded from the service.
    await waitFor(() => service.editorsOpened.includes(NEW_FILE), { what: "the editor page to be requested" });

    // Remembered from the start; the window may have put its own record in its place by now.
    const stored = await session.execute(`return JSON.parse(localStorage.getItem("settings")).planeDatas`);
    const launched = stored.filter((entry) => entry.workspaceKey >= 100);
    assert.equal(launched.length, 1, JSON.stringify(stored));
    assert.ok(launched[0].src.startsWith(`${service.origin}/example/editor?fileName=`), launched[0].src);
    assert.equal(launched[0].fileType, "docx");
  });
});
