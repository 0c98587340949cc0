import { afterEach, describe, expect, it, vi } from "vitest";
import {
  createAppStore,
  defaultSettingsParams,
  initialWorkspaces,
  memoryStorage,
  setCameraSavedPositions,
  setParams,
  setActiveTab,
  setPlaneDatas,
  updateParams,
  type SettingsParams,
  type WindowRecord,
} from "./index";
import { MALFORMED_SETTINGS_WARNING } from "./settingsRestore";
import { DAMAGED_SETTINGS_NOTICE, RESTORED_FROM_PREVIOUS_NOTICE, SETTINGS_WRITE_DELAY_MS } from "./settingsStorage";

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

const remembered = (workspaceKey: number): WindowRecord => ({ ...initialWorkspaces[0].windows[1], id: `w-${workspaceKey}`, workspaceKey });

describe("setParams write-through", () => {
  it("stores the whole record as compact JSON in field order, whatever order the caller built", () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    const { titleFontSize: _dropped, ...rest } = store.getState().settings.params;
    store.dispatch(setParams({ titleFontSize: 20, ...rest } as SettingsParams));
    const expected = JSON.stringify({ ...defaultSettingsParams, titleFontSize: 20 });
    expect(storage.entries.get("settings")).toBe(expected);
    expect(Object.keys(store.getState().settings.params)).toEqual(Object.keys(defaultSettingsParams));
  });

  it("leaves the other slices' identity alone", () => {
    const store = createAppStore(memoryStorage());
    const before = store.getState();
    store.dispatch(setParams({ ...before.settings.params, theme: "dark" }));
    const after = store.getState();
    for (const slice of ["main", "timeline", "navigation", "windows3d", "is_main"] as const) {
      expect(after[slice]).toBe(before[slice]);
    }
    expect(after.settings.params.stickyWindows).toBe(before.settings.params.stickyWindows);
  });

  it("writes lists changed in memory within the write delay, once per burst, with no timer left while idle", () => {
    vi.useFakeTimers();
    const storage = memoryStorage();
    const writes = vi.spyOn(storage, "setItem");
    const store = createAppStore(storage);
    store.dispatch(setPlaneDatas([remembered(101)]));
    store.dispatch(setPlaneDatas([remembered(101), remembered(202)]));
    store.dispatch(setCameraSavedPositions([{ x: 1, y: 2, z: 3 }]));
    expect(storage.entries.get("settings")).toBeUndefined();
    vi.advanceTimersByTime(SETTINGS_WRITE_DELAY_MS);
    expect(writes.mock.calls.filter(([key]) => key === "settings")).toHaveLength(1);
    const restarted = createAppStore(storage).getState().settings.params;
    expect(restarted.planeDatas).toEqual([remembered(101), remembered(202)]);
    expect(restarted.cameraSavedPositions).toEqual([{ x: 1, y: 2, z: 3 }]);
    store.dispatch(setActiveTab("Config"));
    expect(vi.getTimerCount()).toBe(0);
  });

  it("writes a waiting change at once when flushed, and a setParams takes the waiting change with it", () => {
    vi.useFakeTimers();
    const storage = memoryStorage();
    const store = createAppStore(storage);
    store.dispatch(setPlaneDatas([remembered(101)]));
    store.flushSettings();
    expect(JSON.parse(storage.entries.get("settings")!).planeDatas).toEqual([remembered(101)]);
    expect(vi.getTimerCount()).toBe(0);
    store.dispatch(setPlaneDatas([remembered(202)]));
    store.dispatch(updateParams({ theme: "dark" }));
    expect(JSON.parse(storage.entries.get("settings")!)).toMatchObject({ theme: "dark", planeDatas: [remembered(202)] });
    expect(vi.getTimerCount()).toBe(0);
  });

  it("updateParams stores the whole record, lists changed in memory included, with only the given fields replaced", () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    store.dispatch(setPlaneDatas([remembered(101)]));
    store.dispatch(updateParams({ theme: "dark", titleFontSize: 30 }));
    expect(storage.entries.get("settings")).toBe(
      JSON.stringify({ ...defaultSettingsParams, theme: "dark", titleFontSize: 30, planeDatas: [remembered(101)] }),
    );
  });

  it("writes a non-finite number as null, which the next start reads as the default", () => {
    const storage = memoryStorage();
    const store = createAppStore(storage);
    store.dispatch(setParams({ ...store.getState().settings.params, zoomInertiaValue: Number.NaN, titleFontSize: Infinity }));
    expect(storage.entries.get("settings")).toContain('"zoomInertiaValue":null');
    const restarted = createAppStore(storage).getState().settings.params;
    expect([restarted.zoomInertiaValue, restarted.titleFontSize]).toEqual([0.15, 24]);
  });

  it("keeps the new record when the storage write fails, and reports it to the console", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const storage = memoryStorage();
    storage.setItem = () => {
      throw new Error("QuotaExceededError");
    };
    const store = createAppStore(storage);
    expect(() => store.dispatch(setParams({ ...store.getState().settings.params, theme: "dark" }))).not.toThrow();
    expect(store.getState().settings.params.theme).toBe("dark");
    expect(error).toHaveBeenCalledOnce();
  });
});

describe("a full storage", () => {
  const image = (workspaceKey: number): WindowRecord => ({
    ...remembered(workspaceKey),
    title: "Only Office",
    src: `data:image/png;base64,${"A".repeat(4000)}`,
  });
  const stored = (storage: ReturnType<typeof memoryStorage>) => JSON.parse(storage.entries.get("settings")!) as SettingsParams;
  const keysOf = (planeDatas: WindowRecord[]) => planeDatas.map((entry) => entry.workspaceKey);

  it("leaves out the new window that does not fit, from then on, and keeps storing everything else", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const before = JSON.stringify({ ...defaultSettingsParams, planeDatas: [remembered(101)] });
    const storage = memoryStorage({ settings: before }, 3000);
    const store = createAppStore(storage);
    const params = () => store.getState().settings.params;

    store.dispatch(setParams({ ...params(), planeDatas: [...params().planeDatas, image(202), remembered(303)] }));
    expect(keysOf(params().planeDatas)).toEqual([101, 202, 303]);
    expect(keysOf(stored(storage).planeDatas)).toEqual([101, 303]);
    expect(warn).toHaveBeenCalledWith(expect.stringContaining("storage is full"), 202, expect.any(String));

    // Later writes of any field go through without the window that broke the first one.
    store.dispatch(setParams({ ...params(), theme: "dark" }));
    store.dispatch(setPlaneDatas(params().planeDatas.map((entry) => ({ ...entry, position: { x: 1, y: 2, z: 3 } }))));
    store.dispatch(setParams({ ...params(), titleFontSize: 30 }));
    expect(stored(storage)).toMatchObject({ theme: "dark", titleFontSize: 30 });
    expect(keysOf(stored(storage).planeDatas)).toEqual([101, 303]);
    expect(keysOf(params().planeDatas)).toEqual([101, 202, 303]);
    expect(error).not.toHaveBeenCalled();
  });

  it("keeps the previous stored text when no new window is to blame", () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const before = JSON.stringify({ ...defaultSettingsParams, planeDatas: [remembered(101)] });
    const full = memoryStorage({ settings: before }, before.length + 20);
    const store = createAppStore(full);
    // The window stored before grows past the capacity: it is never the one left out.
    const grown = { ...remembered(101), title: "x".repeat(100) };
    store.dispatch(setParams({ ...store.getState().settings.params, planeDatas: [grown] }));
    expect(full.entries.get("settings")).toBe(before);

    const disabled = memoryStorage({ settings: before });
    disabled.setItem = () => {
      throw new DOMException("storage is disabled", "SecurityError");
    };
    const other = createAppStore(disabled);
    other.dispatch(setParams({ ...other.getState().settings.params, planeDatas: [remembered(101), image(202)] }));
    expect(disabled.entries.get("settings")).toBe(before);
    expect(error).toHaveBeenCalledTimes(2);
  });
});

describe("restore at store creation", () => {
  it("drops an unknown stored key from the store and from the next stored text", () => {
    const storage = memoryStorage({ settings: '{"legacyFlag":1,"theme":"dark"}' });
    const store = createAppStore(storage);
    expect(store.getState().settings.params).not.toHaveProperty("legacyFlag");
    expect(store.getState().settings.params.theme).toBe("dark");
    store.dispatch(setParams(store.getState().settings.params));
    expect(storage.entries.get("settings")).not.toContain("legacyFlag");
  });

  it.each([
    ["malformed text", () => memoryStorage({ settings: "{oops" })],
    ["a stored null", () => memoryStorage({ settings: "null" })],
    [
      "unreadable storage",
      () => ({
        getItem: () => {
          throw new Error("SecurityError");
        },
        setItem: () => {},
      }),
    ],
  ])("starts from the defaults with a console warning on %s", (_case, makeStorage) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const state = createAppStore(makeStorage()).getState().settings;
    expect(state.params).toEqual(defaultSettingsParams);
    expect(state.activeTab).toBe("MagneticRepulsion");
    // Redux Toolkit's development checks warn too when a dispatch takes long on a busy machine; those are not ours.
    const ours = warn.mock.calls.filter(([first]) => !/middleware took \d+ms/i.test(String(first)));
    expect(ours).toHaveLength(1);
  });

  it("names the problem in the malformed-text warning", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    createAppStore(memoryStorage({ settings: "[]" }));
    expect(warn).toHaveBeenCalledWith(MALFORMED_SETTINGS_WARNING);
  });

  it("keeps the last good copy under its own key before each write", () => {
    const storage = memoryStorage({ settings: JSON.stringify({ theme: "dark" }) });
    const store = createAppStore(storage);
    store.dispatch(updateParams({ titleFontSize: 30 }));
    expect(storage.entries.get("settings.previous")).toBe(JSON.stringify({ theme: "dark" }));
    const first = storage.entries.get("settings");
    store.dispatch(updateParams({ titleFontSize: 31 }));
    expect(storage.entries.get("settings.previous")).toBe(first);
  });

  const good = JSON.stringify({ ...defaultSettingsParams, theme: "dark", planeDatas: [remembered(101)] });
  it.each([
    ["truncated", good.slice(0, 40)],
    ["empty", ""],
    ["not an object", "null"],
    ["a list", "[1]"],
  ])("restores the last good copy when the record is %s, says so once and keeps the damaged text", (_case, damaged) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const storage = memoryStorage({ settings: damaged, "settings.previous": good });
    const store = createAppStore(storage);
    expect(store.getState().settings.params).toEqual(JSON.parse(good));
    expect(store.getState().notices.shown.map((n) => n.text)).toEqual([RESTORED_FROM_PREVIOUS_NOTICE]);
    expect(storage.entries.get("settings.damaged")).toBe(damaged);
    // Stored again at once, so the next start finds a readable record and says nothing.
    expect(storage.entries.get("settings")).toBe(good);
    expect(createAppStore(storage).getState().notices.shown).toEqual([]);
  });

  it.each([
    ["absent", {}],
    ["damaged too", { "settings.previous": "{\"theme\":" }],
  ])("starts from the defaults when the last good copy is %s, keeping the damaged text and saying so", (_case, previous) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const storage = memoryStorage({ settings: "{\"theme\":\"da", ...previous });
    const store = createAppStore(storage);
    expect(store.getState().settings.params).toEqual(defaultSettingsParams);
    expect(store.getState().notices.shown.map((n) => n.text)).toEqual([DAMAGED_SETTINGS_NOTICE]);
    expect(storage.entries.get("settings.damaged")).toBe("{\"theme\":\"da");
  });
});
