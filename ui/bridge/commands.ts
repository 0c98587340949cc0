import { invoke } from "./invoke";

interface FileFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  multiple: false;
  filters: FileFilter[];
}

type NoArguments = Record<string, never>;

/**
 * Why the keyring does not hold a secret it should. `keptInFile`: the keyring works, but a secret of the host's
 * settings file could not go into it, so it stays in that file, which is left as it was, and is used from there.
 */
export interface SecretStorageProblem {
  reason: string;
  keptInFile: boolean;
}

/**
 * Every host command the interface calls, with its arguments and its answer. The shell's services
 * carry the reserved prefix "shell:". An answer is what the host promises; where a wrong one would
 * do harm the caller still checks it.
 */
export interface HostCommands {
  /** Creates a new empty document of the kind; answers its file name. */
  fetch_file: { args: { fileExt: string }; answer: string };
  /** Uploads the file (or reads an image); answers the page address to show. */
  upload_file: { args: { filePath: string }; answer: string };
  /** The newest version on the release server. */
  fetch_latest: { args: NoArguments; answer: string };
  my_custom_command: { args: NoArguments; answer: string };
  run_onlyoffice_docker: { args: NoArguments; answer: string };
  download_and_install_app: { args: NoArguments; answer: null };
  /** Removes the container of the application's name that is not its own, then starts the document server. */
  provisioning_replace_container: { args: NoArguments; answer: string };
  /** Checks a document server that was ready again; answers provisioning as it is after the check. */
  provisioning_check: { args: NoArguments; answer: unknown };
  /** Provisioning as it is now (ui/provisioning/provisioningState.ts reads it). */
  provisioning_status: { args: NoArguments; answer: unknown };
  /** Stops the provisioning runs under way; the status goes back to not set up. */
  provisioning_cancel: { args: NoArguments; answer: null };
  /** Takes and remembers the user's answer to installing the container tools. */
  provisioning_consent: { args: { answer: "install" | "not_now" }; answer: null };
  /** Resolves once the system clipboard holds the text. */
  "shell:clipboard_write_text": { args: { text: string }; answer: null };
  /** The clipboard's text, or null when it holds no text. */
  "shell:clipboard_read_text": { args: NoArguments; answer: string | null };
  /** Always true in the host. */
  "shell:notification_permission_granted": { args: NoArguments; answer: boolean };
  /** The chosen file's absolute path, or null when the user cancels. */
  "shell:dialog_open": { args: { options: OpenDialogOptions }; answer: string | null };
  /** The document server's base address, from the host's settings. */
  "shell:document_server_url": { args: NoArguments; answer: string };
  "shell:app_version": { args: NoArguments; answer: string };
  /** Who installs updates of this copy: the package manager that installed it, or the application itself. */
  "shell:installed_by": { args: NoArguments; answer: "package_manager" | "application" };
  /** Why a secret is not in the user's keyring, or null while every one can be (or it is not known yet). */
  "shell:secret_storage_problem": { args: NoArguments; answer: SecretStorageProblem | null };
  /** Why the update before this start was rolled back, or null when none was. */
  "shell:update_rollback": { args: NoArguments; answer: string | null };
  /** True once, for the first page after the host loaded the interface again because its process had ended. */
  "shell:restarted_after_crash": { args: NoArguments; answer: boolean };
  /** The absolute paths of the files launches of the application named, not taken before; each once. */
  "shell:take_opened_files": { args: NoArguments; answer: string[] };
  /** Starts the application anew; this page ends with the old process. */
  "shell:relaunch": { args: NoArguments; answer: void };
}

export type CommandName = keyof HostCommands;

export type CommandWithoutArguments = {
  [C in CommandName]: HostCommands[C]["args"] extends NoArguments ? C : never;
}[CommandName];

/** Calls a host command of the table; resolves with its answer or rejects with its error value. */
export function callHost<C extends CommandName>(
  command: C,
  ...args: HostCommands[C]["args"] extends NoArguments ? [] : [HostCommands[C]["args"]]
): Promise<HostCommands[C]["answer"]> {
  return invoke<HostCommands[C]["answer"]>(command, args[0]);
}
