import { callHost } from "../../bridge/commands";
import { getDocumentServerUrl, openDialog } from "../../bridge/shell";
import { DEFAULT_DOCUMENT_SERVER_URL, editorAddressPrefix, OPEN_FILE_DIALOG } from "./titleTable";

/** What the launcher asks of the host. */
export interface LauncherHost {
  /** Creates a new empty document of the kind and answers its file name. */
  fetchFile(fileExt: string): Promise<string>;
  /** Uploads the file (or reads an image) and answers the page address to show. */
  uploadFile(filePath: string): Promise<string>;
  /** The chosen path, or null when the user cancels. */
  chooseFile(): Promise<string | null>;
  /** The editor page address without its file name. Never rejects. */
  editorPrefix(): Promise<string>;
}

/**
 * The launcher's host through the bridge. The document server's address is asked once, when this is
 * created; without an answer the editor pages are looked for on the default address.
 */
export function bridgeLauncherHost(): LauncherHost {
  const prefix = getDocumentServerUrl().then(
    (url) => {
      if (typeof url === "string" && url !== "") return editorAddressPrefix(url);
      console.error("document server address: the host answered no address; using", DEFAULT_DOCUMENT_SERVER_URL);
      return editorAddressPrefix(DEFAULT_DOCUMENT_SERVER_URL);
    },
    (error: unknown) => {
      console.error("document server address:", error, "; using", DEFAULT_DOCUMENT_SERVER_URL);
      return editorAddressPrefix(DEFAULT_DOCUMENT_SERVER_URL);
    },
  );
  return {
    fetchFile: (fileExt) => callHost("fetch_file", { fileExt }),
    uploadFile: (filePath) => callHost("upload_file", { filePath }),
    chooseFile: () => openDialog(OPEN_FILE_DIALOG),
    editorPrefix: () => prefix,
  };
}
