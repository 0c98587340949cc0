/**
 * The window shell's services, reached through the bridge under the shell's reserved command names,
 * and the page's standard Notification object, which the host provides.
 */
import { invoke } from "./invoke";

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  multiple: false;
  filters: FileFilter[];
}

/** Resolves once the system clipboard holds the text. */
export function writeClipboardText(text: string): Promise<null> {
  return invoke("shell:clipboard_write_text", { text });
}

/** The clipboard's text, or null when it holds no text. */
export function readClipboardText(): Promise<string | null> {
  return invoke("shell:clipboard_read_text");
}

/** Always true in the host. */
export function isPermissionGranted(): Promise<boolean> {
  return invoke("shell:notification_permission_granted");
}

export function requestPermission(): Promise<NotificationPermission> {
  return Notification.requestPermission();
}

export function sendNotification(options: { title: string; body: string }): void {
  new Notification(options.title, { body: options.body });
}

/** The chosen file's absolute path, or null when the user cancels. */
export function openDialog(options: OpenDialogOptions): Promise<string | null> {
  return invoke("shell:dialog_open", { options });
}

/** The document server's base address, from the host's settings. */
export function getDocumentServerUrl(): Promise<string> {
  return invoke("shell:document_server_url");
}

export function getVersion(): Promise<string> {
  return invoke("shell:app_version");
}

/** Starts the application anew; this page ends with the old process. */
export function relaunch(): Promise<void> {
  return invoke("shell:relaunch");
}
