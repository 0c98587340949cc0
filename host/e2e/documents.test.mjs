// fetch_file and upload_file through the real bridge of the real executable, against a stand-in example
// service; and a flood of requests to a server that never answers, under the common descriptor limit, then
// closing the window while they hang.
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "./support/app_home.mjs";
import { leaseDisplay } from "./support/display_lease.mjs";
import { startExampleService, startSilentServer } from "./support/example_service.mjs";
import { invoke } from "./support/page.mjs";
import { startApp, waitFor } from "./support/webdriver.mjs";

await leaseDisplay();

const binary = process.env.TESSARY_APP;

// Gone, or a zombie its parent has not reaped yet.
function ended(pid) {
  try {
    return readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].startsWith("Z");
  } catch {
    return true;
  }
}

describe("document commands", { timeout: 120000 }, () => {
  const home = appHome("documents");
  let service, app;

  before(async () => {
    service = await startExampleService();
    app = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: service.origin });
  });

  after(async () => {
    await app?.driver.stop();
    await service?.close();
  });

  test("fetch_file answers the new document's name from the service's editor page", async () => {
    assert.deepEqual(await invoke(app.session, "fetch_file", { fileExt: "xlsx" }), { value: "new.xlsx" });
    assert.match(home.readLog(), /^Title inside document: new\.xlsx$/m);
  });

  test("upload_file sends the file as one form part of announced length that a multipart parser reads back exactly", async () => {
    const content = "figures\n".repeat(1000) + "\r\n--not-a-boundary\r\n";
    // The file name a parser gives back: quotes and backslashes exactly; CR and LF as the %0D and %0A they are
    // sent as, so a name cannot end its header line and add headers of its own.
    const names = [
      ['quarterly "report".txt', 'quarterly "report".txt'],
      ["back\\slash \\\"both\\\".txt", "back\\slash \\\"both\\\".txt"],
      ["two\r\nX-Injected: yes\r\n\r\nlines.txt", "two%0D%0AX-Injected: yes%0D%0A%0D%0Alines.txt"],
    ];
    for (const [name, parsed] of names) {
      const path = join(home.root, name);
      writeFileSync(path, content);
      const answer = await invoke(app.session, "upload_file", { filePath: path });
      assert.deepEqual(answer, { value: `${service.origin}/example/editor?fileName=stored-${service.uploads.length}.txt` });
      const upload = service.uploads.at(-1);
      assert.equal(upload.chunked, false);
      assert.ok(Number(upload.headers["content-length"]) > content.length, JSON.stringify(upload.headers));
      assert.equal(upload.parts.length, 1);
      const [part] = upload.parts;
      assert.deepEqual({ name: part.name, filename: part.filename, mimeType: part.mimeType },
        { name: "uploadedFile", filename: join(home.root, parsed), mimeType: "text/plain" });
      assert.equal(part.content.toString("utf8"), content);
    }
  });

  test("upload_file answers an image as a data address, and a missing file with the logged system error", async () => {
    const png = join(home.root, "dot.PNG");
    const content = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3]);
    writeFileSync(png, content);
    assert.deepEqual(await invoke(app.session, "upload_file", { filePath: png }), {
      value: `data:image/png;base64,${content.toString("base64")}`,
    });
    const missing = join(home.root, "missing.docx");
    assert.deepEqual(await invoke(app.session, "upload_file", { filePath: missing }), {
      error: "Failed to open file: No such file or directory",
    });
    assert.match(home.readLog(), /Failed to open file: No such file or directory\n$/);
    assert.equal(service.uploads.length, 3);
  });
});

// A release server that answers the version file at once.
async function startReleaseServer() {
  const server = createServer((request, response) => {
    response.writeHead(200, { "content-type": "application/json" });
    response.end(JSON.stringify({ version: "9.9.9" }));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  server.unref();
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

test("when descriptors run short anyway, a request that gets none is answered with the reason and the host stays up", { timeout: 60000 }, async (t) => {
  const home = appHome("descriptors-short");
  const silent = await startSilentServer();
  const { driver, session, pid } = await startApp(binary, { ...home.env, TESSARY_DOCUMENT_SERVER_URL: silent.origin });
  try {
    // Room for a few descriptors more than the host holds now, fewer than the transfers it runs at once; the soft
    // limit only, so that it can be raised again.
    const [, soft] = readFileSync(`/proc/${pid}/limits`, "utf8").match(/^Max open files\s+(\d+)/m);
    const open = readdirSync(`/proc/${pid}/fd`).length;
    execFileSync("prlimit", [`--pid=${pid}`, `--nofile=${open + 6}:`]);
    const errors = await session.executeAsync(`
      const done = arguments[0];
      const errors = [];
      for (let i = 0; i < 16; i++) {
        window["_" + (2 * i + 1)] = () => {};
        window["_" + (2 * i + 2)] = (error) => errors.push(error);
        window.__TESSARY_IPC__.postMessage({ cmd: "fetch_file", callback: 2 * i + 1, error: 2 * i + 2, fileExt: "docx" });
      }
      setTimeout(() => done(errors), 3000);`);
    t.diagnostic(`${errors.length} of 16 requests found no descriptor with ${open} open`);
    assert.ok(errors.length > 0);
    for (const error of errors) assert.match(error, /^Failed to send request: .*: Too many open files$/);
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    execFileSync("prlimit", [`--pid=${pid}`, `--nofile=${soft}:`]);
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
  } finally {
    await driver.stop();
    await silent.close();
  }
});

// The application under a descriptor limit of 1024, the common desktop default.
function limitedBinary(home) {
  const path = join(home.root, "tessary-app-limited");
  writeFileSync(path, `#!/bin/sh\nexec prlimit --nofile=1024 -- '${binary}' "$@"\n`, { mode: 0o755 });
  return path;
}

test("1,100 requests to a silent server keep the host's descriptors bounded and hold up no other command, and closing the window cancels them all and ends the host", { timeout: 90000 }, async (t) => {
  const home = appHome("hanging-request");
  const silent = await startSilentServer();
  const release = await startReleaseServer();
  const { driver, session, pid } = await startApp(limitedBinary(home), {
    ...home.env,
    TESSARY_DOCUMENT_SERVER_URL: silent.origin,
    TESSARY_RELEASE_SERVER_URL: release.url,
    TESSARY_RELEASE_REPO_OWNER: "owner",
    TESSARY_RELEASE_ACCESS_TOKEN: "0123456789abcdef0123456789abcdef01234567",
  });
  try {
    assert.match(readFileSync(`/proc/${pid}/limits`, "utf8"), /^Max open files\s+1024\s+1024\s/m);
    const requests = 1100;
    await session.execute(`for (let i = 0; i < ${requests}; i++) window.__TESSARY_IPC__.postMessage({ cmd: "fetch_file", callback: 2 * i + 1, error: 2 * i + 2, fileExt: "docx" });`);
    // 16 at once reach the server; the rest wait their turn without a connection.
    await waitFor(() => silent.documentRequests() >= 16, { what: "the first requests to reach the silent server" });
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    let most = 0;
    for (const end = Date.now() + 3000; Date.now() < end; ) {
      most = Math.max(most, readdirSync(`/proc/${pid}/fd`).length);
      await sleep(100);
    }
    t.diagnostic(`with ${requests} requests asked for, the host held at most ${most} descriptors`);
    assert.ok(most < 200, `${most} descriptors`);
    assert.equal(silent.documentRequests(), 16);
    const asked = Date.now();
    assert.deepEqual(await invoke(session, "fetch_latest"), { value: "9.9.9" });
    t.diagnostic(`fetch_latest answered ${Date.now() - asked} ms after it was asked, with ${requests} requests waiting`);
    assert.deepEqual(await invoke(session, "shell:app_version"), { value: "0.0.25" });
    // Closed the way WebDriver closes a window: the view asks to close, which closes the window and the host.
    const closing = Date.now();
    await session.command("DELETE", "/window").catch(() => {}); // the session may end with its only window
    // The goal is two seconds; the bound here is looser because the CPU is shared with other work, and the
    // log line below shows the request was cancelled rather than left behind.
    await waitFor(() => ended(pid), { timeout: 5000, interval: 20, what: "the host to end" });
    t.diagnostic(`the host ended ${Date.now() - closing} ms after the window was closed`);
    // Answers of requests cancelled after the window went are counted in one line at the very end.
    assert.match(
      home.readLog(),
      /\nFailed to send request: The request was cancelled: the application is closing\n(Closing: \d+ answers could not be delivered, the window is gone\n)?$/,
    );
  } finally {
    await driver.stop();
    await silent.close();
    release.close();
  }
});
