import { isPermissionGranted, requestPermission, sendNotification } from "../../bridge/shell";

/** Whether notifications may be shown: the page's own answer, the shell's while undecided, else the user's. */
async function notificationsAllowed(): Promise<boolean> {
  const state = Notification.permission;
  let allowed = state === "granted" ? true : state === "denied" ? false : await isPermissionGranted();
  if (!allowed) allowed = (await requestPermission()) === "granted";
  return allowed;
}

/** Confirms a copy with a system notification when notifications are allowed; failures reach the console only. */
export async function notifyCopied(): Promise<void> {
  try {
    if (await notificationsAllowed()) sendNotification({ title: "Notification", body: "Copied to clipboard" });
  } catch (error: unknown) {
    console.error("notification failed:", error);
  }
}
