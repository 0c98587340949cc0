// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Provider } from "react-redux";
import {
  addNewPortal,
  createAppStore,
  initialWindowId,
  initialWorkspaces,
  layoutUndone,
  memoryStorage,
  selectActiveWorkspace,
  SETTINGS_STORAGE_KEY,
  windowsShown,
} from "../../store";
import { portalTitle } from "./portalTitle";
import { WindowTitleBar } from "./WindowTitleBar";

afterEach(cleanup);

function renderBar(props: Partial<Parameters<typeof WindowTitleBar>[0]> = {}) {
  const storage = memoryStorage();
  const store = createAppStore(storage);
  const func = vi.fn();
  render(
    <Provider store={store}>
      <WindowTitleBar type="content" fontSize={24} windowId="0:2" func={func} {...props} />
    </Provider>,
  );
  return { store, storage, func };
}

describe("WindowTitleBar", () => {
  it("shows a content window's title and closes through its close button without letting the click through", () => {
    const outside = vi.fn();
    document.addEventListener("click", outside);
    const { func } = renderBar({ title: "App - 2" });
    expect(screen.getByText("App - 2")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(func).toHaveBeenCalledTimes(1);
    expect(outside).not.toHaveBeenCalled();
    document.removeEventListener("click", outside);
  });
});

describe("a portal's title", () => {
  const FIRST = initialWindowId(0, 1);
  const SECOND = "w-second";
  const portalIds = [FIRST, SECOND];

  /** The start's workspace with a second portal opened beside the first, both shown and remembered. */
  function twoPortals(stored: object = {}) {
    const storage = memoryStorage({ [SETTINGS_STORAGE_KEY]: JSON.stringify(stored) });
    const store = createAppStore(storage);
    store.dispatch(addNewPortal({ id: SECOND, workspaceIndex: 0, newKey: 500, workspaceId: 0 }));
    store.dispatch(windowsShown(selectActiveWorkspace(store.getState()).windows.map((w) => w.id), { width: 1280, height: 800 }));
    render(
      <Provider store={store}>
        {portalIds.map((id) => (
          <WindowTitleBar key={id} type="portal" fontSize={24} windowId={id} func={() => {}} />
        ))}
      </Provider>,
    );
    const fields = screen.getAllByRole("textbox", { name: "Portal title" }) as HTMLInputElement[];
    const remembered = (id: string) => store.getState().settings.params.planeDatas.find((entry) => entry.id === id);
    return { store, storage, fields, remembered };
  }

  it("typed into one of two portals renames that one alone, is remembered with its window, and is undone in one step", () => {
    const { store, storage, fields, remembered } = twoPortals();
    expect(fields.map((field) => field.value)).toEqual(["New Portal", "New Portal"]);
    act(() => fields[1].focus());
    for (const typed of ["S", "St", "Studio"]) fireEvent.change(fields[1], { target: { value: typed } });
    act(() => fields[1].blur());

    expect(fields.map((field) => field.value)).toEqual(["New Portal", "Studio"]);
    expect(remembered(SECOND)).toMatchObject({ title: "Studio", renamed: true });
    expect(remembered(FIRST)?.renamed).toBeUndefined();
    const { firstPortalTitleBar, secondPortalTitleBar } = store.getState().settings.params;
    expect([firstPortalTitleBar, secondPortalTitleBar]).toEqual(["New Portal", "New Portal"]);
    store.flushSettings();
    const stored = JSON.parse(storage.getItem(SETTINGS_STORAGE_KEY)!).planeDatas;
    expect(stored.find((entry: { id: string }) => entry.id === SECOND)).toMatchObject({ title: "Studio", renamed: true });

    act(() => void store.dispatch(layoutUndone()));
    expect(selectActiveWorkspace(store.getState()).windows.find((w) => w.id === SECOND)).toMatchObject({ title: "New Portal" });
    expect(fields.map((field) => field.value)).toEqual(["New Portal", "New Portal"]);
    expect(remembered(SECOND)?.renamed).toBeUndefined();
  });

  it("comes back after a restart; one not renamed starts with the title stored for its place in the list", () => {
    const { fields } = twoPortals({
      firstPortalTitleBar: "Kept first",
      secondPortalTitleBar: "Kept shared",
      planeDatas: [{ ...initialWorkspaces[0].windows[2], id: SECOND, title: "Studio", renamed: true }],
    });
    expect(fields.map((field) => field.value)).toEqual(["Kept shared", "Studio"]);
  });

  it.each([
    [3, "first"],
    [2, "shared"],
    [5, "shared"],
  ])("a portal at key %d not renamed shows the %s title", (key, shown) => {
    expect(portalTitle({ key, title: "Work Space - 2" }, { firstPortalTitleBar: "first", secondPortalTitleBar: "shared" })).toBe(shown);
    expect(portalTitle({ key, title: "Mine", renamed: true }, { firstPortalTitleBar: "first", secondPortalTitleBar: "shared" })).toBe("Mine");
  });
});
