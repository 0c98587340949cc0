// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Provider } from "react-redux";
import { createAppStore, memoryStorage, SETTINGS_STORAGE_KEY } from "../../store";
import { WindowTitleBar } from "./WindowTitleBar";

afterEach(cleanup);

function renderBar(props: Partial<Parameters<typeof WindowTitleBar>[0]> = {}) {
  const storage = memoryStorage();
  const store = createAppStore(storage);
  const func = vi.fn();
  render(
    <Provider store={store}>
      <WindowTitleBar type="content" fontSize={24} windowKey={1} windowId="0:2" func={func} {...props} />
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

  it.each([
    [3, "firstPortalTitleBar", "secondPortalTitleBar"],
    [2, "secondPortalTitleBar", "firstPortalTitleBar"],
  ] as const)("a portal with key %d edits and stores %s only", (windowKey, edited, untouched) => {
    const { store, storage } = renderBar({ type: "portal", windowKey });
    const field = screen.getByRole("textbox", { name: "Portal title" }) as HTMLInputElement;
    expect(field.value).toBe("New Portal");
    fireEvent.change(field, { target: { value: "Studio" } });
    expect(store.getState().settings.params[edited]).toBe("Studio");
    expect(store.getState().settings.params[untouched]).toBe("New Portal");
    expect(JSON.parse(storage.getItem(SETTINGS_STORAGE_KEY)!)[edited]).toBe("Studio");
  });
});
