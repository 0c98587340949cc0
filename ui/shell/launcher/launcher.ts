import type { UnknownAction } from "@reduxjs/toolkit";
import type { AppThunk, OpenedWindow, RestoreStep, RootState, Vec3, WindowId } from "../../store";
import {
  addNewOnlyOffice,
  addNewPortal,
  addNewSite,
  asLayoutStep,
  markDealtWith,
  newWindowId,
  newWindowKey,
  planRestore,
  rememberOpenedWindow,
  updateParams,
  UPLOADED_DOCUMENT_TITLE,
} from "../../store";
import { noticeShown, reasonOf, type Failure } from "../../notice/noticesSlice";
import { documentFailureWords } from "./documentFailure";
import type { LauncherHost } from "./launcherHost";
import { uncreatedDocuments, uncreatedDocumentsNotice } from "./uncreatedDocuments";
import { needsDocumentServer, NEW_PORTAL_TITLE, OPEN_FILE_TITLE, openingFor, type Opening } from "./titleTable";

/** Said instead of asking a document server that is still being set up: its error page says nothing. */
export const SERVER_STILL_STARTING =
  "The document server is still starting. Its status is in the toolbar; open the document once it is ready.";

const fileName = (path: string) => path.slice(path.lastIndexOf("/") + 1);

/** Where a window the user opens in `workspace` goes; null leaves it where the camera stands (see currentCameraPosition). */
export type NewWindowPlacer = (state: RootState, workspace: number, id: WindowId) => Vec3 | null;

/**
 * Opens apps, documents, files and portals from the catalog, and brings the remembered ones back.
 * Keeps, for the life of the page, the keys of the remembered windows already dealt with, so that a
 * workspace's windows come back only the first time it is shown.
 */
export class Launcher {
  private dealtWith = new Set<number>();

  constructor(
    private readonly host: LauncherHost,
    private readonly random: () => number = Math.random,
    private readonly placeNew: NewWindowPlacer = () => null,
  ) {}

  /**
   * Opens what `title` stands for in the active workspace. With `save` a new key is drawn and the
   * window is remembered; without, `key` is reused and nothing is stored. Resolves once the records
   * this call stores before any host answer are in the list.
   */
  openAppByTitle(title: string, save = true, key?: number): AppThunk<Promise<void>> {
    return (dispatch, getState) => dispatch(this.openIn(getState().windows3d.activeWS, title, save, { key }));
  }

  /**
   * Opens each file a launch of the application named, in the active workspace, as "Open File" does with a
   * chosen one; a file that cannot be opened is told as its failures are.
   */
  openFiles(paths: readonly string[]): AppThunk<Promise<void>> {
    return async (dispatch, getState) => {
      const target = getState().windows3d.activeWS;
      await Promise.all(paths.map((path) => dispatch(this.openIn(target, OPEN_FILE_TITLE, true, {}, path))));
    };
  }

  /**
   * Opens the files launches of the application named: those waiting now, then those of each later launch.
   * Answers the unsubscribe.
   */
  followOpenedFiles(dispatch: Parameters<AppThunk>[0]): () => void {
    const take = () => {
      this.host.takeOpenedFiles().then(
        (paths) => {
          if (!Array.isArray(paths)) throw new Error(`shell:take_opened_files answered ${JSON.stringify(paths)}, not a list`);
          void dispatch(this.openFiles(paths.filter((path): path is string => typeof path === "string")));
        },
      ).catch((error: unknown) => console.error("shell:take_opened_files failed:", error));
    };
    const stop = this.host.onFilesOpened(take);
    take();
    return stop;
  }

  /** Adds the keys of the active workspace's remembered launcher windows to those dealt with. */
  markDealtWith(): AppThunk {
    return (_dispatch, getState) => {
      const state = getState();
      this.dealtWith = markDealtWith(state.settings.params.planeDatas, state.windows3d.activeWS, this.dealtWith);
    };
  }

  /** Forgets, once at start and with one notice, the remembered new documents that were never created. */
  dropUncreatedDocuments(): AppThunk {
    return (dispatch, getState) => {
      const { kept, titles } = uncreatedDocuments(getState().settings.params.planeDatas);
      if (!titles.length) return;
      dispatch(updateParams({ planeDatas: kept }));
      dispatch(noticeShown({ text: uncreatedDocumentsNotice(titles), tone: "info" }));
    };
  }

  /**
   * Brings back the active workspace's remembered windows not dealt with yet. They are opened on the
   * next turn, once the workspace's planes exist, and always into the workspace marked now.
   */
  restoreSavedWindows(): AppThunk {
    return (dispatch, getState) => {
      const before = new Set(this.dealtWith);
      const workspace = getState().windows3d.activeWS;
      dispatch(this.markDealtWith());
      setTimeout(() => {
        const state = getState();
        const windows = state.windows3d.workspaces[workspace]?.windows ?? [];
        const shortcuts = state.settings.params.appShortcuts;
        const opens = (title: string) => openingFor(title, shortcuts) !== undefined;
        const plan = planRestore(state.settings.params.planeDatas, workspace, before, windows, opens);
        for (const line of plan.skipped) console.warn(line);
        for (const step of plan.steps) {
          if (step.kind === "reopenDocument") {
            void this.reopenDocument(dispatch, workspace, step);
          } else {
            void dispatch(this.openIn(workspace, step.title, false, { key: step.workspaceKey, id: step.id }));
          }
        }
      }, 0);
    };
  }

  /**
   * A remembered document comes back at its address; one the document server shows waits while the
   * server is being set up, whose error page would say nothing. An image is its own address.
   */
  private async reopenDocument(dispatch: Parameters<AppThunk>[0], workspace: number, step: ReopenDocument): Promise<void> {
    if (!step.src.startsWith("data:") && (await this.host.serverUnderWay())) await this.host.serverSettled();
    dispatch(addInto(workspace, addNewOnlyOffice({ id: step.id, workspaceIndex: workspace, sourcefile: step.src, fileType: step.fileType, fileName: step.fileName, workspaceKey: step.workspaceKey })));
  }

  /** A window brought back keeps the key and id it is remembered by; a new one draws both. "Open File" opens `path` when given, else asks for one. */
  private openIn(target: number, title: string, save: boolean, known: Remembered, path?: string): AppThunk<Promise<void>> {
    return async (dispatch, getState) => {
      const opening = openingFor(title, getState().settings.params.appShortcuts);
      if (!opening) return;
      const workspaceKey = save || known.key === undefined ? newWindowKey(this.random) : known.key;
      const id = save || known.id === undefined ? newWindowId(this.random) : known.id;
      const launch: Launch = {
        dispatch,
        title,
        target,
        id,
        workspaceKey,
        // A window the user opens is a step of the layout; one that comes back at start is not.
        add: (addition) => dispatch(save ? asLayoutStep(addInto(target, addition)) : addInto(target, addition)),
        remember: (window) => {
          if (!save) return;
          const state = getState();
          const position = this.placeNew(state, target, id) ?? state.settings.params.currentCameraPosition;
          dispatch(rememberOpenedWindow({ ...window, id, position, workspaceKey, workspaceId: target }));
        },
      };
      switch (opening.kind) {
        case "site":
          return openSite(launch, opening.address);
        case "portal":
          return openPortal(launch);
        case "newDocument":
          return (await this.host.serverUnderWay()) ? this.waitForServer(launch, save, known) : this.openNewDocument(launch, opening);
        case "openFile":
          return path === undefined ? this.openChosenFile(launch) : this.openPath(launch, path);
      }
    };
  }

  /** A new document while the document server is being set up: one the user asked for says why it does not open; a remembered one waits and comes back. */
  private async waitForServer(launch: Launch, save: boolean, known: Remembered): Promise<void> {
    if (save) {
      launch.dispatch(noticeShown({ text: SERVER_STILL_STARTING, tone: "info" }));
      return;
    }
    await this.host.serverSettled();
    await launch.dispatch(this.openIn(launch.target, launch.title, save, known));
  }

  /**
   * Asks the host for a new document and opens it once it answers; the call does not wait for the
   * answer. Only a document the host created is remembered, by its own address: a record of a failed
   * request would ask for a new document again at every start.
   */
  private openNewDocument(launch: Launch, { fileExt, fileType }: NewDocument): void {
    const prefix = this.host.editorPrefix();
    const answer = this.host.fetchFile(fileExt);
    void reporting(launch, { log: "fetch_file:", what: `Opening a new "${launch.title}"` }, async () => {
      const [address, name] = await Promise.all([prefix, answer]);
      if (typeof name !== "string" || name === "") throw new Error(`fetch_file answered ${JSON.stringify(name)}, not a file name`);
      console.log(name);
      const src = address + name;
      const added = launch.add(addNewOnlyOffice({ id: launch.id, workspaceIndex: launch.target, sourcefile: src, fileType, fileName: name, workspaceKey: launch.workspaceKey }));
      if (added) launch.remember({ title: launch.title, kind: "content", src, fileType, fileName: name });
    });
  }

  /** Lets the user choose a file, and opens it; the call does not wait for either. */
  private openChosenFile(launch: Launch): void {
    void reporting(launch, { log: "open file:", what: "Choosing a file" }, async () => {
      const path = await this.host.chooseFile();
      if (path === null) return; // cancelled
      if (typeof path !== "string") throw new Error(`the file dialog answered ${JSON.stringify(path)}, not a path`);
      await this.openPath(launch, path);
    });
  }

  /** Opens the file at the address the host uploads it to (an image as its own data address). */
  private openPath(launch: Launch, path: string): Promise<void> {
    return reporting(launch, { log: "open file:", what: `Opening "${fileName(path)}"` }, async () => {
      if (needsDocumentServer(path) && (await this.host.serverUnderWay())) {
        launch.dispatch(noticeShown({ text: SERVER_STILL_STARTING, tone: "info" }));
        return;
      }
      const address = await this.host.uploadFile(path);
      if (typeof address !== "string" || address === "") throw new Error(`upload_file answered ${JSON.stringify(address)}, not an address`);
      const name = fileName(path);
      const added = launch.add(addNewOnlyOffice({ id: launch.id, workspaceIndex: launch.target, sourcefile: address, fileName: name, workspaceKey: launch.workspaceKey }));
      if (added) launch.remember({ title: UPLOADED_DOCUMENT_TITLE, kind: "content", src: address, fileName: name });
    });
  }
}

type NewDocument = Extract<Opening, { kind: "newDocument" }>;
type ReopenDocument = Extract<RestoreStep, { kind: "reopenDocument" }>;

/** What a window brought back is remembered by; nothing for a new one. */
interface Remembered {
  key?: number;
  id?: WindowId;
}

/** One call's window: where it opens, under which key, and how it is added and remembered. */
interface Launch {
  dispatch: Parameters<AppThunk>[0];
  title: string;
  /** The workspace the window opens in. */
  target: number;
  id: WindowId;
  workspaceKey: number;
  /** Adds the window unless its workspace is gone; says whether it was added. */
  add(addition: UnknownAction): boolean;
  /** Stores the window's record when the call saves; a window brought back is stored already. */
  remember(window: Omit<OpenedWindow, "id" | "position" | "workspaceKey" | "workspaceId">): void;
}

function openSite(launch: Launch, address: string): void {
  launch.add(addNewSite({ id: launch.id, workspaceIndex: launch.target, workspaceKey: launch.workspaceKey, sourcefile: address, title: launch.title }));
  launch.remember({ title: launch.title, kind: "content", src: address });
}

function openPortal(launch: Launch): void {
  launch.remember({ title: NEW_PORTAL_TITLE, kind: "portal" });
  launch.add(addNewPortal({ id: launch.id, workspaceIndex: launch.target, newKey: launch.workspaceKey, workspaceId: launch.target }));
}

/**
 * Runs what goes on after the call has resolved; since no caller waits for it, its failure is told the
 * user in plain words, with the text it came with in the notice's details and on the console.
 */
async function reporting(launch: Launch, failure: Failure, work: () => Promise<void>): Promise<void> {
  try {
    await work();
  } catch (error: unknown) {
    console.error(failure.log, error);
    const reason = reasonOf(error);
    const words = documentFailureWords(failure.what, reason);
    launch.dispatch(noticeShown({ ...words, ...(reason && { details: reason }) }));
  }
}

/**
 * Dispatches a window addition unless its workspace is gone: a host answer can arrive after Home has
 * put the workspaces back to the initial two.
 */
function addInto(workspaceIndex: number, addition: UnknownAction): AppThunk<boolean> {
  return (dispatch, getState) => {
    if (workspaceIndex >= getState().windows3d.workspaces.length) {
      console.error(`workspace ${workspaceIndex} no longer exists; the window is not added`);
      return false;
    }
    dispatch(addition);
    return true;
  };
}
