import { useCallback, useEffect, useRef, type MouseEvent } from "react";
import { invoke } from "../../bridge/invoke";
import { getVersion, relaunch } from "../../bridge/shell";
import { changeDevModeStatus } from "../../store";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { ToolbarButton } from "../toolbar/ToolbarButton";
import { checkPrompt, showDialog, updateOffer, upToDate } from "./updateDialogs";

/**
 * The toolbar's Settings button: checks for an update and installs it. Its third click of a
 * multiple click switches developer mode on instead.
 */
export function UpdateCheckButton() {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  // Nothing on screen shows the texts, so they live in a ref: a dialog closed later compares them as
  // they are at that moment, not as they were when it opened.
  const versions = useRef({ current: "", latest: "" });
  const keep = useCallback((change: Partial<typeof versions.current>) => {
    versions.current = { ...versions.current, ...change };
  }, []);

  const refreshLatest = useCallback(() => {
    invoke<string>("fetch_latest")
      .then((latest) => {
        console.log("latest version", latest, "same as running:", latest === versions.current.current);
        keep({ latest });
      })
      .catch((error: unknown) => console.error("fetch_latest failed:", error));
  }, [keep]);

  useEffect(() => {
    getVersion()
      .then((current) => {
        console.log("running version", current);
        keep({ current });
      })
      .catch((error: unknown) => console.error("shell:app_version failed:", error));
    refreshLatest();
  }, [keep, refreshLatest]);

  const onClick = async (event: MouseEvent) => {
    if (event.detail === 3 || store.getState().windows3d.isDevModeActive) {
      dispatch(changeDevModeStatus(true));
      return;
    }
    const prompt = showDialog(checkPrompt);
    refreshLatest();
    if (!(await prompt)) return;
    const { current, latest } = versions.current;
    if (current === latest) {
      void showDialog(upToDate(current));
      return;
    }
    if (!(await showDialog(updateOffer(current, latest)))) return;
    try {
      await invoke("download_and_install_app");
      await relaunch();
    } catch (error: unknown) {
      console.error("update failed:", error);
    }
  };

  return <ToolbarButton icon="Moon" text="Settings" onClick={onClick} />;
}
