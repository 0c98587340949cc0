import type { OpenDialogOptions } from "../../bridge/commands";
import type { AppShortcut } from "../../store";

/** What choosing a title opens. A title the table does not know opens nothing. */
export type Opening =
  | { kind: "newDocument"; fileExt: "docx" | "xlsx"; fileType: "docx" | "sheets" }
  | { kind: "openFile" }
  | { kind: "site"; address: string }
  | { kind: "portal" };

export const NEW_PORTAL_TITLE = "New Portal";
/** The entry that opens a file of the user's; files given to the application at launch open as it does. */
export const OPEN_FILE_TITLE = "Open File";

// Local web applications outside this system, one port each. Anaplan's address has never had a
// closing slash; remembered records carry it that way, so it stays.
const SITES: Readonly<Record<string, string>> = {
  Yardi: "http://localhost:5901/",
  Google: "http://localhost:5902/",
  Datto: "http://localhost:5903/",
  Anaplan: "http://localhost:5904",
  "Real Page": "http://localhost:5905/",
  "Wall Street Journal": "http://localhost:5906/",
  Costar: "http://localhost:5907/",
  Youtube: "http://localhost:5908/",
  // The catalog's own applications, on the ports after those: opening one that is not running says
  // so in its window rather than doing nothing.
  "Project TimeLine": "http://localhost:5909/",
  "Income Statement": "http://localhost:5910/",
  "Property Design": "http://localhost:5911/",
  Blueprint: "http://localhost:5912/",
};

const OPENINGS: Readonly<Record<string, Opening>> = {
  "Only Office - Document": { kind: "newDocument", fileExt: "docx", fileType: "docx" },
  "Only Office - Sheets": { kind: "newDocument", fileExt: "xlsx", fileType: "sheets" },
  [OPEN_FILE_TITLE]: { kind: "openFile" },
  [NEW_PORTAL_TITLE]: { kind: "portal" },
  ...Object.fromEntries(Object.entries(SITES).map(([title, address]) => [title, { kind: "site", address }])),
};

/** What `title` opens: the table's entry, else the user's shortcut of that title. */
export function openingFor(title: string, shortcuts: readonly AppShortcut[] = []): Opening | undefined {
  if (Object.hasOwn(OPENINGS, title)) return OPENINGS[title];
  const shortcut = shortcuts.find((entry) => entry.title === title);
  return shortcut && { kind: "site", address: shortcut.address };
}

export const OPEN_FILE_DIALOG: OpenDialogOptions = {
  multiple: false,
  filters: [
    { name: "Spreadsheets", extensions: ["xls", "xlsx", "ods", "csv"] },
    { name: "PDF", extensions: ["pdf"] },
    { name: "Documents", extensions: ["doc", "docx", "odt", "rtf", "txt"] },
    { name: "Images", extensions: ["jpg", "jpeg", "png", "gif", "bmp", "svg"] },
  ],
};

/** Images are read by the host itself; every other file goes to the document server. */
export function needsDocumentServer(path: string): boolean {
  const images = OPEN_FILE_DIALOG.filters.find((filter) => filter.name === "Images")?.extensions ?? [];
  const dot = path.lastIndexOf(".");
  return dot < 0 || !images.includes(path.slice(dot + 1).toLowerCase());
}
