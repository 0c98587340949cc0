import { describe, expect, it } from "vitest";
import { statusPanelRequested } from "../../provisioning/statusPanelRequest";
import { documentFailureWords, SERVER_NOT_RUNNING } from "./documentFailure";

const PANEL = { label: "Open the status panel", action: statusPanelRequested() };

describe("documentFailureWords", () => {
  // The texts as the host answers them: its step label, then what the HTTP client, the file system or the service said.
  it.each([
    ["Failed to send request: Failed to connect to localhost port 80 after 0 ms: Couldn't connect to server", SERVER_NOT_RUNNING, true],
    ["Failed to send request: Couldn't connect to server: Connection refused", SERVER_NOT_RUNNING, true],
    [
      "Failed to send request: Could not resolve host: docs.invalid",
      "The document server's address cannot be found on this computer. Open the status panel to check the server.",
      true,
    ],
    [
      "Failed to send request: Operation timed out after 30001 milliseconds with 0 bytes received",
      "The document server did not answer in time. Try again in a moment; the status panel shows how the server is.",
      true,
    ],
    [
      "Failed to send request: the transfer stalled: less than 1 byte a second for 60 seconds",
      "The document server did not answer in time. Try again in a moment; the status panel shows how the server is.",
      true,
    ],
    [
      "Request failed with status: 502 Bad Gateway",
      "The document server is not working right now (it answered 502). Open the status panel to check it, then try again.",
      true,
    ],
    [
      "Failed to upload file: Request failed with status: 415 Unsupported Media Type",
      "The document server refused the file (it answered 415). Check that the file is a document it can open.",
      false,
    ],
    [
      "Config object not found in the HTML content.",
      "The document server gave an answer this app cannot read. Open the status panel to check that the server at its address is the document server.",
      true,
    ],
    [
      "Failed to parse response JSON: syntax error at 1",
      "The document server gave an answer this app cannot read. Open the status panel to check that the server at its address is the document server.",
      true,
    ],
    ["Filename not found in the response", "The document server gave an answer this app cannot read. Open the status panel to check that the server at its address is the document server.", true],
    ["Host setting document_server_url is not set", "The document server is not set up yet. Open the status panel to set it up.", true],
    ["Failed to open file: No such file or directory", "The file cannot be found any more. It may have been moved or deleted.", false],
    ["Failed to open file: Permission denied", "This app is not allowed to read the file. Check its permissions and try again.", false],
    ["Failed to open file: Not a regular file", "The file cannot be read. Choose a regular file and try again.", false],
    ["Failed to read image: it is larger than 64 MiB", "The image is too large to open: the limit is 64 MiB.", false],
    ["invalid file type", "The file is not an image this app can show, though its name says it is.", false],
    ["Failed to send request: socket: Too many open files", "Too many documents are being opened at once. Wait a moment and try again.", false],
    ["Failed to send request: The request was cancelled: the application is closing", "The document was not opened because the application is closing.", false],
  ])("%s", (hostText, text, panel) => {
    expect(documentFailureWords('Opening "a.docx"', hostText)).toEqual(panel ? { text, action: PANEL } : { text });
  });

  it("says what failed when it does not know the text, which the details then hold", () => {
    expect(documentFailureWords('Opening "a.docx"', "something new")).toEqual({ text: 'Opening "a.docx" did not work. Details tell why.' });
  });
});
