/**
 * Writes the settings still waiting as soon as the page may be going away: hidden (the last moment a
 * page is sure to run), left or unloaded. A killed process gets none of these; the short write
 * delay is what covers it.
 */
export function flushSettingsOnHide(flush: () => void, page: Window = window): void {
  page.addEventListener("pagehide", flush);
  page.addEventListener("beforeunload", flush);
  page.document.addEventListener("visibilitychange", () => {
    if (page.document.visibilityState === "hidden") flush();
  });
}
