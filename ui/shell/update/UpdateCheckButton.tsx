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

  // The first click of a triple click opens the check prompt, whose backdrop then covers the button:
  // the second and third clicks land on the dialog. So the third click counts wherever it lands, as
  // long as it is over the button.
  const area = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onThirdClick = (event: globalThis.MouseEvent) => {
      const box = area.current?.getBoundingClientRect();
      if (event.detail !== 3 || !box || area.current?.contains(event.target as Node)) return;
      const over = event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top && event.clientY <= box.bottom;
      if (over) dispatch(changeDevModeStatus(true));
    };
    document.addEventListener("click", onThirdClick, true);
    return () => document.removeEventListener("click", onThirdClick, true);
  }, [dispatch]);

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

  return (
    <div ref={area}>
      <ToolbarButton icon="Moon" text="Settings" onClick={onClick} />
    </div>
  );
}
