import type { UnknownAction } from "@reduxjs/toolkit";
import type { AppThunk, OpenedWindow, WindowId } from "../../store";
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
  UPLOADED_DOCUMENT_TITLE,
} from "../../store";
import { failureText, noticeShown } from "../../notice/noticesSlice";
import type { LauncherHost } from "./launcherHost";
import { needsDocumentServer, NEW_PORTAL_TITLE, openingFor } from "./titleTable";

const opens = (title: string) => openingFor(title) !== undefined;

/** Said instead of asking a document server that is still being set up: its error page says nothing. */
export const SERVER_STILL_STARTING =
  "The document server is still starting. Its status is in the toolbar; open the document once it is ready.";

const fileName = (path: string) => path.slice(path.lastIndexOf("/") + 1);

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
  ) {}

  /**
   * Opens what `title` stands for in the active workspace. With `save` a new key is drawn and the
   * window is remembered; without, `key` is reused and nothing is stored. Resolves once the records
   * this call stores before any host answer are in the list.
   */
  openAppByTitle(title: string, save = true, key?: number): AppThunk<Promise<void>> {
    return (dispatch, getState) => dispatch(this.openIn(getState().windows3d.activeWS, title, save, key, undefined));
  }

  /** Adds the keys of the active workspace's remembered launcher windows to those dealt with. */
  markDealtWith(): AppThunk {
    return (_dispatch, getState) => {
      const state = getState();
      this.dealtWith = markDealtWith(state.settings.params.planeDatas, state.windows3d.activeWS, this.dealtWith);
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
        const plan = planRestore(state.settings.params.planeDatas, workspace, before, windows, opens);
        for (const line of plan.skipped) console.warn(line);
        for (const step of plan.steps) {
          if (step.kind === "reopenDocument") {
            dispatch(addInto(workspace, addNewOnlyOffice({ id: step.id, workspaceIndex: workspace, sourcefile: step.src, workspaceKey: step.workspaceKey })));
          } else {
            void dispatch(this.openIn(workspace, step.title, false, step.workspaceKey, step.id));
          }
        }
      }, 0);
    };
  }

  /** A window brought back keeps the `key` and `id` it is remembered by; a new one draws both. */
  private openIn(target: number, title: string, save: boolean, key: number | undefined, knownId: WindowId | undefined): AppThunk<Promise<void>> {
    return (dispatch, getState) => {
      const opening = openingFor(title);
      if (!opening) return Promise.resolve();
      const workspaceKey = save || key === undefined ? newWindowKey(this.random) : key;
      const id = save || knownId === undefined ? newWindowId(this.random) : knownId;
      // A window the user opens is a step of the layout; one that comes back at start is not.
      const add = (addition: UnknownAction) => dispatch(save ? asLayoutStep(addInto(target, addition)) : addInto(target, addition));
      const remember = (window: Omit<OpenedWindow, "id" | "position" | "workspaceKey" | "workspaceId">) =>
        dispatch(
          rememberOpenedWindow({
            ...window,
            id,
            position: getState().settings.params.currentCameraPosition,
            workspaceKey,
            workspaceId: target,
          }),
        );

      switch (opening.kind) {
        case "site":
          add(addNewSite({ id, workspaceIndex: target, workspaceKey, sourcefile: opening.address, title }));
          if (save) remember({ title, kind: "content", src: opening.address });
          return Promise.resolve();

        case "portal":
          if (save) remember({ title: NEW_PORTAL_TITLE, kind: "portal" });
          add(addNewPortal({ id, workspaceIndex: target, newKey: workspaceKey, workspaceId: target }));
          return Promise.resolve();

        case "newDocument": {
          if (this.host.serverUnderWay()) {
            // A window the user asked for says why it does not open; a remembered one waits and comes back.
            if (save) {
              dispatch(noticeShown({ text: SERVER_STILL_STARTING, tone: "info" }));
              return Promise.resolve();
            }
            return this.host.serverSettled().then(() => dispatch(this.openIn(target, title, save, key, knownId)));
          }
          const { fileExt, fileType } = opening;
          const prefix = this.host.editorPrefix();
          const fileName = this.host.fetchFile(fileExt);
          // Remembered before the host answers: a failed request still leaves the record, and the
          // next restore asks for a new document again.
          const stored = prefix.then((address) => {
            if (save) remember({ title, kind: "content", src: address, fileType });
          });
          Promise.all([prefix, fileName]).then(
            ([address, name]) => {
              if (typeof name !== "string") throw new Error(`fetch_file answered ${JSON.stringify(name)}, not a file name`);
              console.log(name);
              add(addNewOnlyOffice({ id, workspaceIndex: target, sourcefile: address + name, fileType, workspaceKey }));
            },
          ).catch((error: unknown) => {
            console.error("fetch_file:", error);
            dispatch(noticeShown({ text: failureText(`Opening a new "${title}"`, error) }));
          });
          return stored;
        }

        case "openFile":
          this.host
            .chooseFile()
            .then((path) => {
              if (path === null) return; // cancelled
              if (typeof path !== "string") throw new Error(`the file dialog answered ${JSON.stringify(path)}, not a path`);
              if (needsDocumentServer(path) && this.host.serverUnderWay()) {
                dispatch(noticeShown({ text: SERVER_STILL_STARTING, tone: "info" }));
                return;
              }
              return this.host
                .uploadFile(path)
                .then((address) => {
                  if (typeof address !== "string" || address === "") throw new Error(`upload_file answered ${JSON.stringify(address)}, not an address`);
                  const added = add(addNewOnlyOffice({ id, workspaceIndex: target, sourcefile: address, workspaceKey }));
                  if (added && save) remember({ title: UPLOADED_DOCUMENT_TITLE, kind: "content", src: address });
                })
                .catch((error: unknown) => {
                  console.error("open file:", error);
                  dispatch(noticeShown({ text: failureText(`Opening "${fileName(path)}"`, error) }));
                });
            })
            .catch((error: unknown) => {
              console.error("open file:", error);
              dispatch(noticeShown({ text: failureText("Choosing a file", error) }));
            });
          return Promise.resolve();
      }
    };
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
