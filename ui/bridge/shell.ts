/**
 * The window shell's services, reached through the bridge under the shell's reserved command names,
 * and the page's standard Notification object, which the host provides.
 */
import { callHost, type OpenDialogOptions } from "./commands";

export function writeClipboardText(text: string): Promise<null> {
  return callHost("shell:clipboard_write_text", { text });
}

export function readClipboardText(): Promise<string | null> {
  return callHost("shell:clipboard_read_text");
}

export function isPermissionGranted(): Promise<boolean> {
  return callHost("shell:notification_permission_granted");
}

export function requestPermission(): Promise<NotificationPermission> {
  return Notification.requestPermission();
}

export function sendNotification(options: { title: string; body: string }): void {
  new Notification(options.title, { body: options.body });
}

export function openDialog(options: OpenDialogOptions): Promise<string | null> {
  return callHost("shell:dialog_open", { options });
}

export function getDocumentServerUrl(): Promise<string> {
  return callHost("shell:document_server_url");
}

export function getVersion(): Promise<string> {
  return callHost("shell:app_version");
}

export function relaunch(): Promise<void> {
  return callHost("shell:relaunch");
}
