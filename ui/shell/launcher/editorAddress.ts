/** The base address used when the host cannot tell the document server's. */
const DEFAULT_DOCUMENT_SERVER_URL = "http://localhost";

const EDITOR_PAGE = "/example/editor?fileName=";

/** The editor page address without its file name, on the document server at `serverUrl`. */
export function editorAddressPrefix(serverUrl: string): string {
  return `${serverUrl.replace(/\/+$/, "")}${EDITOR_PAGE}`;
}

/** Whether `address` is an editor page address that names no file, on any document server. */
export function namesNoFile(address: string): boolean {
  return address.endsWith(EDITOR_PAGE);
}

/**
 * The editor address prefix from the host's answer for the document server's address. Never
 * rejects: without a usable answer the editor pages are looked for on the default address.
 */
export function editorPrefixFrom(serverUrl: Promise<unknown>): Promise<string> {
  return serverUrl.then(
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
}
