import { callHost } from "../../bridge/commands";
import { onHostEvent } from "../../bridge/hostEvents";
import { getDocumentServerUrl, openDialog } from "../../bridge/shell";
import { provisioningWatch } from "../../provisioning/provisioningWatch";
import { editorPrefixFrom } from "./editorAddress";
import { OPEN_FILE_DIALOG } from "./titleTable";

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
  /** Whether the document server is still being installed or started; one that was ready is checked again first. */
  serverUnderWay(): Promise<boolean>;
  /** Resolves once it no longer is. */
  serverSettled(): Promise<void>;
  /** The files launches of the application named that are not opened yet; each is answered once. */
  takeOpenedFiles(): Promise<string[]>;
  /** Calls `opened` whenever a later launch names files; answers the unsubscribe. */
  onFilesOpened(opened: () => void): () => void;
}

/** The host's nudge that a later launch of the application named files to open. */
export const FILES_OPENED_EVENT = "files_opened";

/** The launcher's host through the bridge. The document server's address is asked once, when this is created. */
export function bridgeLauncherHost(): LauncherHost {
  const prefix = editorPrefixFrom(getDocumentServerUrl());
  return {
    fetchFile: (fileExt) => callHost("fetch_file", { fileExt }),
    uploadFile: (filePath) => callHost("upload_file", { filePath }),
    chooseFile: () => openDialog(OPEN_FILE_DIALOG),
    editorPrefix: () => prefix,
    serverUnderWay: () => provisioningWatch.underWayNow(),
    serverSettled: () => provisioningWatch.settled(),
    takeOpenedFiles: () => callHost("shell:take_opened_files"),
    onFilesOpened: (opened) => onHostEvent(FILES_OPENED_EVENT, opened),
  };
}
