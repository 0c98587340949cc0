import { READABLE_BLUE } from "../../assets/colors";

/** How long a local application may take to answer before its window says it is not running. */
export const PROBE_TIMEOUT_MS = 5000;

/**
 * Whether anything answers at `address`. An embedded page that nobody serves shows the web view's own
 * error page, or nothing, and the frame cannot be asked which; a request of our own can tell. Its
 * answer is opaque (another origin): that it came at all is the whole answer.
 */
export async function pageAnswers(address: string, fetchPage: typeof fetch = fetch, timeoutMs = PROBE_TIMEOUT_MS): Promise<boolean> {
  const stop = new AbortController();
  const timer = setTimeout(() => stop.abort(), timeoutMs);
  try {
    await fetchPage(address, { mode: "no-cors", cache: "no-store", credentials: "omit", signal: stop.signal });
    return true;
  } catch {
    return false;
  } finally {
    clearTimeout(timer);
  }
}

/** Only pages of a web server are asked: a data address is its own content. */
export function needsProbe(address: string | undefined): address is string {
  return address !== undefined && /^https?:/i.test(address);
}

const escapeHtml = (text: string) =>
  text.replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" })[c]!);

/** The page a window shows in place of a local application that does not answer. */
export function notRunningPage(address: string): string {
  const where = escapeHtml(address);
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Not running</title><style>
body{margin:0;height:100vh;display:flex;align-items:center;justify-content:center;font:16px/1.5 Manrope,sans-serif;color:#2b2f33;background:#fff}
main{max-width:32em;padding:24px}h1{font-size:20px;margin:0 0 8px}code{overflow-wrap:anywhere}
button{margin-top:12px;padding:8px 16px;border:none;border-radius:8px;background:${READABLE_BLUE};color:#fff;font:500 14px Manrope,sans-serif;cursor:pointer}
</style></head><body><main><h1>This application is not running</h1>
<p>Nothing answered at <code>${where}</code>. Start the application, then try again.</p>
<button type="button" data-try-again>Try again</button></main></body></html>`;
}
