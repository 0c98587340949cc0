import Swal, { type SweetAlertOptions } from "sweetalert2";
import { returnFocus } from "../../popups/focusReturn";
import { progressLabel, progressShare, type UpdateProgress } from "./updateProgress";

const CONFIRM = { confirmButtonText: "Update Now", customClass: { confirmButton: "swal-confirm-btn" } } as const;

export const checkPrompt: SweetAlertOptions = { title: "Check for Updates", icon: "info", ...CONFIRM };

export const upToDate = (currentVersion: string): SweetAlertOptions => ({
  title: "Your app is up to date",
  icon: "success",
  text: `v${currentVersion}`,
  showConfirmButton: false,
});

export const updateOffer = (currentVersion: string, latestVersion: string): SweetAlertOptions => ({
  title: "New version available",
  icon: "info",
  html: `Current version: v${escapeHtml(currentVersion)} <br> Next version: v${escapeHtml(latestVersion)}`,
  ...CONFIRM,
});

/** A copy the package manager installed is its to update: the newer version is told, nothing is offered. */
export const updateByPackageManager = (currentVersion: string, latestVersion: string): SweetAlertOptions => ({
  title: "New version available",
  icon: "info",
  html:
    `Current version: v${escapeHtml(currentVersion)} <br> Next version: v${escapeHtml(latestVersion)} <br><br>` +
    "This copy was installed by your package manager, which installs the update (your software centre, or " +
    "<code>sudo apt upgrade</code>).",
  showConfirmButton: false,
});

/** Shown while the check waits for an answer it needs; closing it gives up the check. */
export const checking: SweetAlertOptions = {
  title: "Checking for Updates",
  text: "Waiting for the release server to answer.",
  didOpen: () => Swal.showLoading(),
};

/** No version to compare: what is wrong, and no update to offer. */
export const checkFailed = (reason: string): SweetAlertOptions => ({
  title: "Could not check for updates",
  icon: "error",
  text: reason,
  showConfirmButton: false,
});

/**
 * Shown while the host downloads, verifies and installs; `showProgress` moves it on. Closing it hides the
 * progress only: the update goes on, and its outcome still shows (a notice, or the restart).
 */
export const updating: SweetAlertOptions = {
  title: "Updating",
  html:
    '<progress class="update-progress" aria-label="Update progress" max="1" value="0"></progress>' +
    '<div class="update-progress-label">Downloading</div>',
  showConfirmButton: false,
};

/** Moves the progress dialog on, if it is still open. */
export function showProgress(progress: UpdateProgress): void {
  const container = Swal.getHtmlContainer();
  const bar = container?.querySelector<HTMLProgressElement>(".update-progress");
  const label = container?.querySelector(".update-progress-label");
  if (!bar || !label) return;
  bar.value = progressShare(progress);
  label.textContent = progressLabel(progress);
}

/** The new version is installed, but this process could not start it. */
export const restartFailed = (error: string): SweetAlertOptions => ({
  title: "The update is installed",
  icon: "warning",
  text: `The application could not restart by itself (${error}). Start it again to use the new version.`,
  showConfirmButton: false,
});

/** Version texts come from the host and the release server; they are shown as text, never as markup. */
function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/** Closes the dialog on screen, if any, as if it were dismissed. */
export function closeDialog(): void {
  Swal.close();
}

/**
 * Shows a dialog; true when it was confirmed, false when it was dismissed. The focus goes back by the
 * page's rule, as after every popup, not by the library's own.
 */
export async function showDialog(options: SweetAlertOptions): Promise<boolean> {
  const opener = document.activeElement;
  // Once the dialog is gone from the page; a dialog shown in its place meanwhile gives the focus back itself.
  const didClose = () => {
    if (!Swal.isVisible()) returnFocus(opener);
  };
  const result = await Swal.fire({ ...options, returnFocus: false, didClose });
  return result.isConfirmed;
}
