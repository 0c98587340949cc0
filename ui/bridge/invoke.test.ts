import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { CallMessage } from "./hostChannel";
import { invoke } from "./invoke";
import { getDocumentServerUrl, getVersion, openDialog, readClipboardText, writeClipboardText } from "./shell";

type Answer = { value: unknown } | { error: unknown };

const scope = globalThis as unknown as Record<string, unknown>;
let posted: CallMessage[];

/** A stand-in host that records each call and answers it on the next task, as the real one does. */
function installHost(answer: (message: CallMessage) => Answer) {
  posted = [];
  globalThis.__TESSARY_IPC__ = {
    postMessage(message) {
      posted.push(message);
      const outcome = answer(message);
      const id = "error" in outcome ? message.error : message.callback;
      setTimeout(() => (scope[`_${id}`] as (v: unknown) => void)("error" in outcome ? outcome.error : outcome.value));
    },
  };
}

const callbackKeys = () => Object.keys(globalThis).filter((key) => /^_\d+$/.test(key));

describe("invoke", () => {
  beforeEach(() => installHost((m) => (m.cmd === "fails" ? { error: "it failed" } : { value: m.fileExt ?? null })));
  afterEach(() => {
    delete globalThis.__TESSARY_IPC__;
  });

  it("posts one call message with two distinct 32-bit ids and the arguments beside them", async () => {
    await invoke("fetch_file", { fileExt: "docx" });
    expect(posted).toHaveLength(1);
    const [message] = posted;
    expect(message).toMatchObject({ cmd: "fetch_file", fileExt: "docx" });
    for (const id of [message.callback, message.error]) {
      expect(Number.isInteger(id) && id >= 0 && id <= 0xffffffff).toBe(true);
    }
    expect(message.callback).not.toBe(message.error);
  });

  it("resolves with the value, rejects with the error value, and leaves no callback behind", async () => {
    await expect(invoke("fetch_file", { fileExt: "xlsx" })).resolves.toBe("xlsx");
    await expect(invoke("download_and_install_app")).resolves.toBeNull();
    await expect(invoke("fails")).rejects.toBe("it failed");
    expect(callbackKeys()).toEqual([]);
  });

  it("defines the callbacks non-writable and removable while the call is pending", async () => {
    posted = [];
    globalThis.__TESSARY_IPC__ = { postMessage: (message) => posted.push(message) };
    const pending = invoke("my_custom_command");
    const { callback, error } = posted[0];
    for (const id of [callback, error]) {
      const descriptor = Object.getOwnPropertyDescriptor(globalThis, `_${id}`)!;
      expect(descriptor).toMatchObject({ writable: false, configurable: true });
      // Module code is strict: assigning a non-writable property throws.
      expect(() => (scope[`_${id}`] = 1)).toThrow(TypeError);
    }
    (scope[`_${error}`] as (v: unknown) => void)("late");
    await expect(pending).rejects.toBe("late");
    expect(callbackKeys()).toEqual([]);
  });

  it("rejects at once when the page runs without a host", async () => {
    delete globalThis.__TESSARY_IPC__;
    await expect(invoke("fetch_latest")).rejects.toBe("the host bridge is not available");
    expect(callbackKeys()).toEqual([]);
  });
});

describe("shell services", () => {
  afterEach(() => {
    delete globalThis.__TESSARY_IPC__;
  });

  it.each([
    [() => writeClipboardText("hi"), { cmd: "shell:clipboard_write_text", text: "hi" }, null],
    [() => readClipboardText(), { cmd: "shell:clipboard_read_text" }, "copied"],
    [() => getVersion(), { cmd: "shell:app_version" }, "0.0.25"],
    [() => getDocumentServerUrl(), { cmd: "shell:document_server_url" }, "http://localhost"],
    [
      () => openDialog({ multiple: false, filters: [{ name: "Documents", extensions: ["docx"] }] }),
      { cmd: "shell:dialog_open", options: { multiple: false, filters: [{ name: "Documents", extensions: ["docx"] }] } },
      "/home/me/a.docx",
    ],
  ])("%# posts its reserved command and passes the answer on", async (call, expected, answer) => {
    installHost(() => ({ value: answer }));
    await expect(call()).resolves.toEqual(answer);
    expect(posted[0]).toMatchObject(expected);
  });
});
