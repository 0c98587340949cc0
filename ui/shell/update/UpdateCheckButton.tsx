import { useCallback, useEffect, useMemo, useRef, type MouseEvent } from "react";
import { callHost } from "../../bridge/commands";
import { onHostEvent } from "../../bridge/hostEvents";
import { getVersion, relaunch } from "../../bridge/shell";
import { reportFailure } from "../../notice/noticesSlice";
import { changeDevModeStatus } from "../../store";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { ToolbarButton } from "../toolbar/ToolbarButton";
import { errorText, VersionBook } from "./updateCheck";
import { readUpdateProgress, UPDATE_PROGRESS_EVENT } from "./updateProgress";

type Dialogs = typeof import("./updateDialogs");

/**
 * The dialogs (and their library) are a chunk of their own, loaded at the first check. Once loaded they are
 * opened without waiting: the second click of a multiple click must land on the prompt the first one opened.
 */
let loadedDialogs: Dialogs | null = null;
const loadDialogs = (): Promise<Dialogs | null> =>
  import("./updateDialogs")
    .then((dialogs) => (loadedDialogs = dialogs))
    .catch((error: unknown) => {
      console.error("The update dialogs could not be loaded:", error);
      return null;
    });

/**
 * The toolbar's Settings button: checks for an update and installs it. Its third click of a
 * multiple click switches developer mode on instead.
 */
export function UpdateCheckButton() {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  // Nothing on screen shows the texts, so they live outside React state: a dialog closed later
  // compares them as they are at that moment, not as they were when it opened.
  const versions = useMemo(() => new VersionBook(), []);

  const refreshLatest = useCallback(() => {
    const query = callHost("fetch_latest");
    versions.track("latest", query);
    query
      .then((latest) => console.log("latest version", latest, "same as running:", latest === versions.text("current")))
      .catch((error: unknown) => console.error("fetch_latest failed:", error));
  }, [versions]);

  useEffect(() => {
    const query = getVersion();
    versions.track("current", query);
    query
      .then((current) => console.log("running version", current))
      .catch((error: unknown) => console.error("shell:app_version failed:", error));
    refreshLatest();
  }, [versions, refreshLatest]);

  // Counts the prompts asked for: one asked for before the dialogs had loaded is dropped when a
  // triple click switched developer mode on meanwhile.
  const promptsAsked = useRef(0);
  const enterDevMode = useCallback(() => {
    dispatch(changeDevModeStatus(true));
    promptsAsked.current++;
    loadedDialogs?.closeDialog();
  }, [dispatch]);

  // The first click of a triple click opens the check prompt, whose backdrop then covers the button:
  // the second and third clicks land on the dialog. So the third click counts wherever it lands, as
  // long as it is over the button.
  const area = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onThirdClick = (event: globalThis.MouseEvent) => {
      const box = area.current?.getBoundingClientRect();
      if (event.detail !== 3 || !box || area.current?.contains(event.target as Node)) return;
      const over = event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top && event.clientY <= box.bottom;
      if (over) enterDevMode();
    };
    document.addEventListener("click", onThirdClick, true);
    return () => document.removeEventListener("click", onThirdClick, true);
  }, [enterDevMode]);

  const onClick = async (event: MouseEvent) => {
    if (event.detail === 3 || store.getState().windows3d.isDevModeActive) {
      enterDevMode();
      return;
    }
    // The second click of a multiple click lands on the button only while the first one's prompt is
    // still loading; it asks for nothing more.
    if (event.detail === 2) return;
    const asked = ++promptsAsked.current;
    const dialogs = loadedDialogs ?? (await loadDialogs());
    if (!dialogs || asked !== promptsAsked.current) return;
    const { checkFailed, checking, checkPrompt, restartFailed, showDialog, showProgress, updateByPackageManager, updateOffer, updating, upToDate } =
      dialogs;
    const prompt = showDialog(checkPrompt);
    // Asked with the check: a copy the package manager installed is not offered to install itself.
    const installedBy = callHost("shell:installed_by").catch((error: unknown) => {
      console.error("shell:installed_by failed:", error);
      return "application" as const;
    });
    refreshLatest();
    if (!(await prompt)) return;
    // A version not known yet may be on its way; closing the wait gives up the check.
    if (!versions.ready() && !(await Promise.race([versions.settled().then(() => true), showDialog(checking)]))) return;
    const outcome = versions.outcome();
    if (outcome.kind === "failed") {
      void showDialog(checkFailed(outcome.reason));
      return;
    }
    if (outcome.kind === "upToDate") {
      void showDialog(upToDate(outcome.current));
      return;
    }
    if ((await installedBy) === "package_manager") {
      void showDialog(updateByPackageManager(outcome.current, outcome.latest));
      return;
    }
    if (!(await showDialog(updateOffer(outcome.current, outcome.latest)))) return;
    const stopWatching = onHostEvent(UPDATE_PROGRESS_EVENT, (detail) => {
      const progress = readUpdateProgress(detail);
      if (progress) showProgress(progress);
    });
    void showDialog(updating);
    try {
      await callHost("download_and_install_app");
    } catch (error: unknown) {
      dialogs.closeDialog();
      // A notice, not a dialog: a modal dialog hides the rest of the page from screen readers, the notice too.
      reportFailure(dispatch, { log: "update failed:", what: "Update" }, error);
      return;
    } finally {
      stopWatching();
    }
    showProgress({ step: "restarting" });
    try {
      await relaunch();
    } catch (error: unknown) {
      console.error("relaunch failed:", error);
      void showDialog(restartFailed(errorText(error)));
    }
  };

  return (
    <div ref={area}>
      <ToolbarButton icon="Moon" text="Settings" onClick={onClick} />
    </div>
  );
}
