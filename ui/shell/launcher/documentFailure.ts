import type { NoticeAction } from "../../notice/noticesSlice";
import { statusPanelRequested } from "../../provisioning/statusPanelRequest";

/** A failed document request as the user is told it: what happened and what to do, maybe with a button. */
export interface DocumentFailureWords {
  text: string;
  action?: NoticeAction;
}

const OPEN_STATUS_PANEL: NoticeAction = { label: "Open the status panel", action: statusPanelRequested() };

export const SERVER_NOT_RUNNING = "The document server is not running. Open the status panel to set it up.";

interface Rule {
  /** Matched against the host's error text. */
  when: RegExp;
  text: string | ((match: RegExpMatchArray) => string);
  /** Whether the status panel is where the user can do something about it. */
  panel?: boolean;
}

// The host's texts are "<step>: <what the HTTP client, the file system or the service said>"; the
// first rule that matches speaks for the failure. Order matters: a refusal names its status before
// anything more general could match the same text.
const RULES: readonly Rule[] = [
  { when: /couldn't connect|failed to connect|connection refused/i, text: SERVER_NOT_RUNNING, panel: true },
  {
    when: /could(?: not|n't) resolve/i,
    text: "The document server's address cannot be found on this computer. Open the status panel to check the server.",
    panel: true,
  },
  {
    when: /timeout was reached|timed out|the transfer stalled/i,
    text: "The document server did not answer in time. Try again in a moment; the status panel shows how the server is.",
    panel: true,
  },
  {
    when: /(?:status|:) (5\d\d)\b/i,
    text: (m) => `The document server is not working right now (it answered ${m[1]}). Open the status panel to check it, then try again.`,
    panel: true,
  },
  {
    when: /(?:status|:) (4\d\d)\b/i,
    text: (m) => `The document server refused the file (it answered ${m[1]}). Check that the file is a document it can open.`,
  },
  {
    when: /config object not found|failed to parse (?:config|response) json|not found in (?:the response|config object)|failed to read response text/i,
    text: "The document server gave an answer this app cannot read. Open the status panel to check that the server at its address is the document server.",
    panel: true,
  },
  { when: /host setting \S+ is not set/i, text: "The document server is not set up yet. Open the status panel to set it up.", panel: true },
  { when: /failed to open file: no such file/i, text: "The file cannot be found any more. It may have been moved or deleted." },
  { when: /failed to open file: permission denied/i, text: "This app is not allowed to read the file. Check its permissions and try again." },
  { when: /failed to open file/i, text: "The file cannot be read. Choose a regular file and try again." },
  { when: /larger than (\d+ MiB)/i, text: (m) => `The image is too large to open: the limit is ${m[1]}.` },
  { when: /^invalid file type$/i, text: "The file is not an image this app can show, though its name says it is." },
  { when: /too many open files/i, text: "Too many documents are being opened at once. Wait a moment and try again." },
  { when: /the application is closing/i, text: "The document was not opened because the application is closing." },
];

/**
 * What the user is told when asking the host for a document failed with `hostText`. A text no rule
 * knows still says what failed and that the details hold the reason.
 */
export function documentFailureWords(what: string, hostText: string): DocumentFailureWords {
  for (const rule of RULES) {
    const match = hostText.match(rule.when);
    if (!match) continue;
    const text = typeof rule.text === "string" ? rule.text : rule.text(match);
    return rule.panel ? { text, action: OPEN_STATUS_PANEL } : { text };
  }
  return { text: `${what} did not work. Details tell why.` };
}
