import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createAppStore, memoryStorage, portalEntered, portalLeft, resetWindows, type AppStore, type WindowRecord } from "../../store";

/** Into workspace `index` as a trip through a portal would go. */
const into = (index: number) => portalEntered({ workspace: index, portalKey: index, portalIndex: 0 });
import { Launcher, SERVER_STILL_STARTING } from "./launcher";
import type { LauncherHost } from "./launcherHost";

const PREFIX = "http://localhost/example/editor?fileName=";

/** A promise the test settles by hand, so it decides when the host answers. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

function fakeHost() {
  const calls: string[] = [];
  const pending = {
    fetchFile: [] as ReturnType<typeof deferred<string>>[],
    uploadFile: [] as ReturnType<typeof deferred<string>>[],
    chooseFile: [] as ReturnType<typeof deferred<string | null>>[],
  };
  const host: LauncherHost = {
    fetchFile(fileExt) {
      calls.push(`fetch_file ${fileExt}`);
      const answer = deferred<string>();
      pending.fetchFile.push(answer);
      return answer.promise;
    },
    uploadFile(filePath) {
      calls.push(`upload_file ${filePath}`);
      const answer = deferred<string>();
      pending.uploadFile.push(answer);
      return answer.promise;
    },
    chooseFile() {
      calls.push("dialog");
      const answer = deferred<string | null>();
      pending.chooseFile.push(answer);
      return answer.promise;
    },
    editorPrefix: () => Promise.resolve(PREFIX),
    serverUnderWay: async () => server.underWay,
    serverSettled: () => server.settled.promise,
    takeOpenedFiles: async () => opened.waiting.splice(0),
    onFilesOpened(listener) {
      opened.nudge = listener;
      return () => (opened.nudge = undefined);
    },
  };
  const server = { underWay: false, settled: deferred<void>() };
  const opened: { waiting: string[]; nudge?: () => void } = { waiting: [] };
  return { host, calls, pending, server, opened };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

let store: AppStore;
let host: ReturnType<typeof fakeHost>;
let launcher: Launcher;
const windowsOf = (ws: number) => store.getState().windows3d.workspaces[ws].windows;
const launched = (ws: number) => windowsOf(ws).filter((w) => w.workspaceKey >= 10);
const planeDatas = () => store.getState().settings.params.planeDatas;
const notices = () => store.getState().notices.shown.map((notice) => notice.text);
/** A new sheet remembered by its title alone, so it is asked for again when it comes back. */
const REMEMBERED_SHEET: WindowRecord = {
  id: "0:300", key: 0, name: "app_1", title: "Only Office - Sheets", position: { x: 0, y: 0, z: 0 }, type: "content", args: [4, 2.3], show: true,
  borderColor: "#B6D8F0", workspaceKey: 300, workspaceId: 0,
};

function start(stored: WindowRecord[] = [], random = () => 0.5) {
  const storage = memoryStorage({ settings: JSON.stringify({ planeDatas: stored, currentCameraPosition: { x: 1, y: 2, z: 3 } }) });
  store = createAppStore(storage);
  host = fakeHost();
  launcher = new Launcher(host.host, random);
  return storage;
}

beforeEach(() => {
  vi.spyOn(console, "log").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("openAppByTitle", () => {
  it("opens a local application and stores its record, fields in order, at once", async () => {
    const storage = start();
    await store.dispatch(launcher.openAppByTitle("Google"));
    expect(launched(0)).toMatchObject([{ title: "Google", src: "http://localhost:5902/", workspaceKey: 5050, workspaceId: 0 }]);
    const stored = JSON.parse(storage.entries.get("settings")!).planeDatas;
    expect(stored).toEqual([
      {
        name: "app_1", title: "Google", position: { x: 1, y: 2, z: 3 }, type: "content", args: [4, 2.3], show: true,
        borderColor: "#B6D8F0", workspaceKey: 5050, workspaceId: 0, src: "http://localhost:5902/", id: launched(0)[0].id,
      },
    ]);
    expect(Object.keys(stored[0])).toEqual(["name", "title", "position", "type", "args", "show", "borderColor", "workspaceKey", "workspaceId", "src", "id"]);
    expect(console.log).toHaveBeenCalledWith("new saved window", 5050);
  });

  it("remembers a new document once the host has made it, by its address, in the workspace of the call", async () => {
    start();
    await store.dispatch(launcher.openAppByTitle("Only Office - Document"));
    expect(host.calls).toEqual(["fetch_file docx"]);
    expect(planeDatas()).toEqual([]);

    store.dispatch(into(1)); // the user moves on before the answer
    host.pending.fetchFile[0].resolve("new (1).docx");
    await flush();
    expect(launched(1)).toEqual([]);
    expect(launched(0)).toMatchObject([{ title: "Only Office", src: `${PREFIX}new (1).docx`, fileType: "docx", workspaceKey: 5050 }]);
    expect(planeDatas()).toMatchObject([
      { title: "Only Office - Document", src: `${PREFIX}new (1).docx`, fileType: "docx", workspaceKey: 5050, workspaceId: 0, id: launched(0)[0].id },
    ]);
  });

  it.each([
    ["a failed request", (answer: ReturnType<typeof deferred<string>>) => answer.reject("Failed to send request: Couldn't connect to server"), "The document server is not running. Open the status panel to set it up."],
    ["an empty file name", (answer: ReturnType<typeof deferred<string>>) => answer.resolve(""), 'Opening a new "Only Office - Sheets" did not work. Details tell why.'],
  ])("adds no window and remembers nothing after %s", async (_label, answer, notice) => {
    start();
    await store.dispatch(launcher.openAppByTitle("Only Office - Sheets"));
    answer(host.pending.fetchFile[0]);
    await flush();
    expect(launched(0)).toEqual([]);
    expect(planeDatas()).toEqual([]);
    expect(console.error).toHaveBeenCalledWith("fetch_file:", expect.anything());
    expect(notices()).toEqual([notice]);
  });

  it("says why a chosen file does not open", async () => {
    start();
    await store.dispatch(launcher.openAppByTitle("Open File"));
    host.pending.chooseFile[0].resolve("/home/me/notes.txt");
    await flush();
    host.pending.uploadFile[0].reject("Failed to upload file: 415 Unsupported Media Type");
    await flush();
    expect(launched(0)).toEqual([]);
    expect(store.getState().notices.shown).toMatchObject([
      {
        text: "The document server refused the file (it answered 415). Check that the file is a document it can open.",
        details: "Failed to upload file: 415 Unsupported Media Type",
        lifetimeMs: null,
      },
    ]);
  });

  it("while the document server is being set up, says so instead of asking it, and brings remembered documents back once it is done", async () => {
    const createdSheet = { ...REMEMBERED_SHEET, id: "0:310", workspaceKey: 310, src: `${PREFIX}made.xlsx`, fileType: "sheets" };
    const image = { ...REMEMBERED_SHEET, id: "0:320", workspaceKey: 320, title: "Only Office", src: "data:image/png;base64,AAAA" };
    start([{ ...REMEMBERED_SHEET, workspaceKey: 300 }, createdSheet, image]);
    host.server.underWay = true;
    await store.dispatch(launcher.openAppByTitle("Only Office - Document"));
    await store.dispatch(launcher.openAppByTitle("Open File"));
    host.pending.chooseFile[0].resolve("/home/me/report.docx");
    await flush();
    expect(host.calls).toEqual(["dialog"]);
    expect(planeDatas()).toHaveLength(3);
    expect(notices()).toEqual([SERVER_STILL_STARTING]);

    // An image needs no document server.
    await store.dispatch(launcher.openAppByTitle("Open File"));
    host.pending.chooseFile[1].resolve("/home/me/photo.PNG");
    await flush();
    expect(host.calls).toEqual(["dialog", "dialog", "upload_file /home/me/photo.PNG"]);

    store.dispatch(launcher.restoreSavedWindows());
    await flush();
    expect(host.calls.filter((call) => call.startsWith("fetch_file"))).toEqual([]);
    // The image is its own address; the made sheet waits for its server.
    expect(launched(0).map((w) => w.src)).toEqual(["data:image/png;base64,AAAA"]);
    host.server.underWay = false;
    host.server.settled.resolve();
    await flush();
    expect(host.calls.filter((call) => call.startsWith("fetch_file"))).toEqual(["fetch_file xlsx"]);
    expect(launched(0).map((w) => w.src)).toContain(`${PREFIX}made.xlsx`);
  });

  it("opens a chosen file at the uploaded address and stores nothing when the dialog is cancelled", async () => {
    start();
    await store.dispatch(launcher.openAppByTitle("Open File"));
    host.pending.chooseFile[0].resolve(null);
    await flush();
    expect(host.calls).toEqual(["dialog"]);
    expect(planeDatas()).toEqual([]);

    await store.dispatch(launcher.openAppByTitle("Open File"));
    host.pending.chooseFile[1].resolve("/home/me/a.png");
    await flush();
    host.pending.uploadFile[0].resolve("data:image/png;base64,AAAA");
    await flush();
    expect(launched(0)).toMatchObject([{ title: "Only Office", src: "data:image/png;base64,AAAA" }]);
    expect(launched(0)[0].fileType).toBeUndefined();
    expect(planeDatas()).toMatchObject([{ title: "Only Office", src: "data:image/png;base64,AAAA", workspaceKey: 5050 }]);
  });

  it("opens the files launches named as a chosen file, without a dialog: those waiting at once, later ones when nudged, until unsubscribed", async () => {
    let draws = 0;
    start([], () => (draws++ % 10) / 10);
    host.opened.waiting.push("/home/me/a.png", "/home/me/notes.txt");
    const stop = launcher.followOpenedFiles(store.dispatch);
    await flush();
    expect(host.calls).toEqual(["upload_file /home/me/a.png", "upload_file /home/me/notes.txt"]);
    host.pending.uploadFile[0].resolve("data:image/png;base64,AAAA");
    host.pending.uploadFile[1].reject("Failed to upload file: 415 Unsupported Media Type");
    await flush();
    expect(launched(0).map((w) => w.src)).toEqual(["data:image/png;base64,AAAA"]);
    expect(planeDatas()).toMatchObject([{ title: "Only Office", src: "data:image/png;base64,AAAA", fileName: "a.png" }]);
    expect(notices()).toEqual(["The document server refused the file (it answered 415). Check that the file is a document it can open."]);

    host.opened.waiting.push("/home/me/b.png");
    host.opened.nudge?.();
    await flush();
    expect(host.calls.at(-1)).toBe("upload_file /home/me/b.png");
    stop();
    expect(host.opened.nudge).toBeUndefined();
  });

  it("drops an answer whose workspace Home has taken away", async () => {
    start();
    store.dispatch(launcher.openAppByTitle("New Portal"));
    store.dispatch(into(2));
    await store.dispatch(launcher.openAppByTitle("Only Office - Document"));
    store.dispatch(resetWindows());
    host.pending.fetchFile[0].resolve("late.docx");
    await flush();
    expect(store.getState().windows3d.workspaces).toHaveLength(2);
    expect(console.error).toHaveBeenCalledWith("workspace 2 no longer exists; the window is not added");
  });
});

describe("dropUncreatedDocuments", () => {
  const record = (workspaceKey: number, title: string, src?: string) =>
    ({ ...REMEMBERED_SHEET, id: `0:${workspaceKey}`, workspaceKey, title, ...(src !== undefined && { src }) }) as WindowRecord;

  it.each([
    {
      label: "new documents an earlier version stored before the host answered, on any server",
      stored: [
        record(150, "Google", "http://localhost:5902/"),
        record(160, "Only Office - Document", PREFIX),
        record(170, "Only Office - Sheets", "http://docs:8080/example/editor?fileName="),
      ],
      kept: [150],
      notice: 'Removed 2 documents that could not be created earlier: "Only Office - Document", "Only Office - Sheets".',
    },
    {
      label: "one, among documents that were made or uploaded",
      stored: [
        record(160, "Only Office - Document", `${PREFIX}made.docx`),
        record(170, "Only Office - Sheets", PREFIX),
        record(180, "Only Office", PREFIX),
        record(190, "Only Office - Sheets"),
      ],
      kept: [160, 180, 190],
      notice: 'Removed 1 document that could not be created earlier: "Only Office - Sheets".',
    },
    { label: "nothing to drop", stored: [record(160, "Only Office - Document", `${PREFIX}made.docx`)], kept: [160], notice: undefined },
  ])("$label", ({ stored, kept, notice }) => {
    const storage = start(stored);
    store.dispatch(launcher.dropUncreatedDocuments());
    expect(planeDatas().map((r) => r.workspaceKey)).toEqual(kept);
    expect(JSON.parse(storage.entries.get("settings")!).planeDatas.map((r: WindowRecord) => r.workspaceKey)).toEqual(kept);
    expect(notices()).toEqual(notice ? [notice] : []);
    expect(store.getState().notices.shown.every((shown) => shown.tone === "info")).toBe(true);
  });
});

describe("restoreSavedWindows", () => {
  const saved = (workspaceKey: number, workspaceId: number, title: string, src?: string) =>
    ({ name: "app_1", title, position: { x: 7, y: 5, z: -6 }, type: "content", args: [4, 2.3], show: true,
      borderColor: "#B6D8F0", workspaceKey, workspaceId, ...(src && { src }) }) as WindowRecord;

  it("brings each workspace's windows back once, the first time it is shown, with their own keys", async () => {
    start([
      saved(150, 0, "Google", "http://localhost:5902/"),
      saved(160, 1, "Youtube", "http://localhost:5908/"),
      saved(170, 0, "Only Office", `${PREFIX}kept.docx`),
      saved(180, 1, "Only Office - Document", PREFIX),
    ]);
    store.dispatch(launcher.restoreSavedWindows());
    expect(launched(0)).toEqual([]); // on the next turn
    await flush();
    expect(launched(0).map((w) => [w.workspaceKey, w.title, w.src])).toEqual([
      [150, "Google", "http://localhost:5902/"],
      [170, "Only Office", `${PREFIX}kept.docx`],
    ]);

    store.dispatch(into(1));
    store.dispatch(launcher.restoreSavedWindows());
    await flush();
    host.pending.fetchFile[0].resolve("fresh.docx");
    await flush();
    expect(launched(1).map((w) => [w.workspaceKey, w.src])).toEqual([[160, "http://localhost:5908/"], [180, `${PREFIX}fresh.docx`]]);

    store.dispatch(portalLeft());
    store.dispatch(launcher.restoreSavedWindows());
    await flush();
    expect(launched(0)).toHaveLength(2);
    expect(planeDatas()).toHaveLength(4); // restoring stores nothing
  });

  it("does not restore what a choice just opened, nor reopen a document already present", async () => {
    start([saved(170, 1, "Only Office", `${PREFIX}kept.docx`)]);
    store.dispatch(launcher.restoreSavedWindows());
    await flush();
    await store.dispatch(launcher.openAppByTitle("Google"));
    store.dispatch(launcher.markDealtWith());
    store.dispatch(into(1));
    store.dispatch(launcher.restoreSavedWindows());
    store.dispatch(portalLeft());
    store.dispatch(launcher.restoreSavedWindows());
    await flush();
    expect(launched(0)).toHaveLength(1);
    // A restore that started in workspace 1 still opens there, even though workspace 0 is shown by then.
    expect(launched(1).map((w) => w.workspaceKey)).toEqual([170]);
  });
});
