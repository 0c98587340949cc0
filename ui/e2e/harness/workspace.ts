import type { Page } from "playwright-core";
import { openApp, type App, type AppOptions } from "./app";
import { settleStart, waitForScene } from "./scene";

/** The page past its splash with the probe and a paused clock, the document server at its default address. */
export async function openWorkspace(options: AppOptions = {}): Promise<App> {
  const app = await openApp({
    probe: true,
    fakeClock: true,
    ...options,
    answers: { "shell:document_server_url": { value: "http://localhost" }, ...options.answers },
  });
  await waitForScene(app.page);
  await settleStart(app.page);
  return app;
}

export const openLauncher = (page: Page) => page.getByRole("button", { name: "Launch" }).click();

/** Chooses the catalog entry named exactly `name` in the launcher. */
export async function chooseApp(page: Page, name: string): Promise<void> {
  await openLauncher(page);
  await page.getByRole("option").filter({ hasText: new RegExp(`^${name}$`) }).click();
}
