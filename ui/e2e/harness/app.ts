import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { access } from "node:fs/promises";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { passSplash } from "./scene";
import { HOST_ESCAPE_EVENT } from "../../shell/workspace/hostEscape";
import { serveDirectory, type StaticServer } from "./staticServer";
import {
  answerFor,
  bridgeInitScript,
  BINDING_NAME,
  ESCAPE_BINDING_NAME,
  escapeNoticeInitScript,
  hostEventScript,
  type CallMessage,
  type HostAnswers,
} from "./hostBridge";

const DIST = fileURLToPath(new URL("../../../dist/", import.meta.url));

const CHROMIUM_FLAGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  // Software WebGL is all a headless machine without a GPU has; allow it explicitly.
  "--enable-unsafe-swiftshader",
];

// One browser for every test of a test file's process; Playwright ends it when the process exits.
let browser: Promise<Browser> | undefined;
function sharedBrowser(): Promise<Browser> {
  browser ??= chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: CHROMIUM_FLAGS });
  return browser;
}

export interface AppOptions {
  /** Directory of the built page; the interface in dist/ unless a benchmark builds its own. */
  root?: string;
  /** Path and query to open, relative to the server's root. */
  path?: string;
  /** Answers of the stand-in host, by command name; unlisted commands stay unanswered. */
  answers?: HostAnswers;
  /** Text stored under local storage "settings" before the first load. */
  storedSettings?: string;
  /** Further local storage items stored before the first load, by key. */
  storedItems?: Record<string, string>;
  /** Installs the page clock before load, so timers and animation frames advance only on request. */
  fakeClock?: boolean;
  /** Installs a page clock that runs on its own and moves it past the boot splash right after load. */
  skipSplash?: boolean;
  /** Exposes the read-only test probe (`window.__TESSARY_TEST_PROBE__`). */
  probe?: boolean;
  viewport?: { width: number; height: number };
  /** Serves the page cross-origin isolated (fine-grained timers, for benchmarks). */
  isolated?: boolean;
  /** The system asks for reduced motion. */
  reducedMotion?: boolean;
  /** Runs before the page is opened (say, to hold back one of its requests). */
  beforeLoad?: (page: Page) => Promise<unknown>;
}

export interface App {
  page: Page;
  context: BrowserContext;
  /** Every call message the page sent, in order, across reloads. */
  calls: CallMessage[];
  /** The answers in force; tests may change them while the page runs. */
  answers: HostAnswers;
  /** Console lines of the page, in order, across reloads. */
  consoleLines: string[];
  /** Sends the page a host event, as the host does while a long command runs. */
  emitHostEvent(name: string, detail: unknown): Promise<void>;
  close(): Promise<void>;
}

/**
 * Opens the built interface in a fresh headless Chromium context, served from a loopback server,
 * with the stand-in host bridge installed before any page script runs.
 */
export async function openApp(options: AppOptions = {}): Promise<App> {
  const root = options.root ?? DIST;
  try {
    await access(join(root, "index.html"));
  } catch {
    throw new Error(`no built page in ${root}: run "npm --prefix ui run build" first`);
  }
  const server: StaticServer = await serveDirectory(root, options.isolated);
  // A fresh context is as clean as a fresh profile (its own storage and cache) at a fraction of a browser's start.
  const context = await (await sharedBrowser()).newContext({
    viewport: options.viewport ?? { width: 1280, height: 800 },
    reducedMotion: options.reducedMotion ? "reduce" : "no-preference",
  });
  const answers: HostAnswers = { ...options.answers };
  const calls: CallMessage[] = [];
  const consoleLines: string[] = [];
  await context.exposeBinding(BINDING_NAME, async (_source, message: CallMessage) => {
    calls.push(message);
    const answer = await answerFor(answers, message);
    return answer === "no-answer" ? null : answer;
  });
  await context.addInitScript(bridgeInitScript());
  await context.exposeBinding(ESCAPE_BINDING_NAME, async (source) => {
    await source.page.mainFrame().evaluate(hostEventScript(HOST_ESCAPE_EVENT, null));
  });
  await context.addInitScript(escapeNoticeInitScript());
  if (options.probe) await context.addInitScript("window.__TESSARY_TEST__ = true;");
  const seeded = { ...options.storedItems, ...(options.storedSettings !== undefined && { settings: options.storedSettings }) };
  if (Object.keys(seeded).length > 0) {
    // Only before the very first load, so that a reload sees what the page itself stored.
    await context.addInitScript(
      `if (location.href.startsWith(${JSON.stringify(server.url)}) && !sessionStorage.getItem("__seeded")) {
        sessionStorage.setItem("__seeded", "1");
        for (const [key, value] of Object.entries(${JSON.stringify(seeded)})) localStorage.setItem(key, value);
      }`,
    );
  }
  const page = await context.newPage();
  page.on("console", (line) => consoleLines.push(line.text()));
  if (options.fakeClock) {
    // Installed clocks run on by default; pause it so time moves only when the test moves it.
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
  }
  if (options.skipSplash) await page.clock.install();
  await options.beforeLoad?.(page);
  await page.goto(server.url + (options.path ?? ""));
  if (options.skipSplash) await passSplash(page);
  return {
    page,
    context,
    calls,
    answers,
    consoleLines,
    async emitHostEvent(name, detail) {
      await page.evaluate(hostEventScript(name, detail));
    },
    async close() {
      await context.close();
      await server.close();
    },
  };
}
