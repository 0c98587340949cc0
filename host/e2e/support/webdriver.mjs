// A minimal W3C WebDriver client over fetch, for WebKitWebDriver on the loopback interface.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { setTimeout as sleep } from "node:timers/promises";

import { childPids, isAlive } from "./desktop.mjs";

export async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const payload = await response.json();
  if (!response.ok) {
    const { error, message } = payload.value ?? {};
    throw new Error(`WebDriver ${method} ${path}: ${error}: ${message}`);
  }
  return payload.value;
}

// Starts WebKitWebDriver, which starts the application (with WEBKIT_INSPECTOR_SERVER set) for a session.
export async function startDriver(env) {
  const port = await freePort();
  const driver = spawn("/usr/bin/WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "ignore", "pipe"] });
  let driverOutput = "";
  driver.stderr.on("data", (chunk) => (driverOutput += chunk));
  const base = `http://127.0.0.1:${port}`;
  for (let attempt = 0; ; attempt++) {
    try {
      await request(base, "GET", "/status");
      break;
    } catch (error) {
      if (attempt > 100 || driver.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${driverOutput}`);
      await sleep(50);
    }
  }
  return {
    pid: driver.pid,
    async newSession(binary) {
      const value = await request(base, "POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: [] } } },
      });
      return new Session(base, value.sessionId);
    },
    // A session on an application already running with WEBKIT_INSPECTOR_SERVER at 127.0.0.1:`port`.
    async newSessionAt(port) {
      const value = await request(base, "POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { targetAddress: `127.0.0.1:${port}` } } },
      });
      return new Session(base, value.sessionId);
    },
    // WebKitWebDriver leaves the application it started running when it ends itself: a window left
    // behind would sit on the display under the next test's and take its keys.
    async stop() {
      // Ended already, by itself or by a signal (which leaves exitCode null).
      if (driver.exitCode !== null || driver.signalCode !== null) return;
      const apps = childPids(driver.pid);
      const exited = new Promise((resolve) => driver.once("exit", resolve));
      driver.kill("SIGTERM");
      await exited;
      await endProcesses(apps);
    },
  };
}

export class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }
  command(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }
  execute(script, ...args) {
    return this.command("POST", "/execute/sync", { script, args });
  }
  executeAsync(script, ...args) {
    return this.command("POST", "/execute/async", { script, args });
  }
  title() {
    return this.command("GET", "/title");
  }
  url() {
    return this.command("GET", "/url");
  }
  screenshot() {
    return this.command("GET", "/screenshot");
  }
  delete() {
    return request(this.base, "DELETE", `/session/${this.id}`);
  }
}

// Asks each process to end, and ends it outright after five seconds.
async function endProcesses(pids) {
  const signal = (pid, name) => {
    try {
      process.kill(Number(pid), name);
    } catch {
      // gone already
    }
  };
  pids.forEach((pid) => signal(pid, "SIGTERM"));
  const end = Date.now() + 5000;
  while (pids.some(isAlive) && Date.now() < end) await sleep(50);
  pids.filter(isAlive).forEach((pid) => signal(pid, "SIGKILL"));
}

// Polls until check returns a truthy value or the time runs out.
export async function waitFor(check, { timeout = 10000, interval = 100, what = "condition" } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(interval);
  }
}

// The application started by WebKitWebDriver, once its entry page has loaded; `pid` is the application's.
export async function startApp(binary, env) {
  const driver = await startDriver(env);
  const session = await driver.newSession(binary);
  const [pid] = childPids(driver.pid);
  await waitFor(async () => (await session.execute("return document.readyState")) === "complete", {
    what: "the entry page to load",
  });
  return { driver, session, pid };
}
