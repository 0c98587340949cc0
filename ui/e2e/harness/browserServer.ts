import { chromium } from "playwright-core";
import { BROWSER_LAUNCH, BROWSER_SERVER_VARIABLE } from "./browser";

/**
 * Global setup of a browser test run: one Chromium for every test, each of which opens a context of its own
 * in it (harness/app.ts), instead of a browser start per test.
 */
export default async function startSharedBrowser(): Promise<() => Promise<void>> {
  const server = await chromium.launchServer(BROWSER_LAUNCH);
  // The test workers are forked after the global setup and inherit the variable.
  process.env[BROWSER_SERVER_VARIABLE] = server.wsEndpoint();
  return () => server.close();
}
