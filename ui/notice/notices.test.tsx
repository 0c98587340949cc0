// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Provider } from "react-redux";
import { createAppStore, memoryStorage } from "../store";
import { Notices } from "./Notices";
import { failureText, MAX_NOTICES, NOTICE_LIFETIME_MS, noticeShown, noticesReducer } from "./noticesSlice";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("notices", () => {
  it("keeps the newest few and says a repeated text once", () => {
    let state = noticesReducer(undefined, { type: "init" });
    for (const text of ["a", "a", "b", "c", "d", "e"]) state = noticesReducer(state, noticeShown({ text }));
    expect(state.shown.map((notice) => notice.text)).toEqual(["b", "c", "d", "e"]);
    expect(state.shown).toHaveLength(MAX_NOTICES);
    expect(new Set(state.shown.map((notice) => notice.id)).size).toBe(state.shown.length);
  });

  it("words a failure with the host's error text", () => {
    expect(failureText("Opening the document", "document server not running")).toBe(
      "Opening the document failed: document server not running",
    );
    expect(failureText("Update", new Error("download failed: 404"))).toBe("Update failed: download failed: 404");
    expect(failureText("Update", "")).toBe("Update failed.");
  });

  function renderNotices() {
    const store = createAppStore(memoryStorage());
    render(
      <Provider store={store}>
        <Notices />
      </Provider>,
    );
    return store;
  }

  it("reads a plain notice as an alert named by its text, until a click or its lifetime ends", () => {
    vi.useFakeTimers();
    const store = renderNotices();
    act(() => void store.dispatch(noticeShown({ text: "first" })));
    act(() => void store.dispatch(noticeShown({ text: "second", tone: "info" })));
    expect(screen.getByRole("alert", { name: "first" })).toBeTruthy();
    expect(screen.getByRole("status", { name: "second" })).toBeTruthy();
    fireEvent.click(screen.getByText("first"));
    expect(screen.queryByRole("alert")).toBeNull();

    act(() => void vi.advanceTimersByTime(NOTICE_LIFETIME_MS));
    expect(store.getState().notices.shown).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("keeps a notice with a button or details until dismissed, and its button dispatches once and closes it", () => {
    vi.useFakeTimers();
    const store = renderNotices();
    const dispatched = vi.spyOn(store, "dispatch");
    const action = { type: "test/undoPressed" };
    act(() => void store.dispatch(noticeShown({ text: "Workspace reset", tone: "info", action: { label: "Undo", action }, lifetimeMs: 10_000 })));
    act(() => void store.dispatch(noticeShown({ text: "No server", details: "connect() refused" })));
    act(() => void vi.advanceTimersByTime(NOTICE_LIFETIME_MS));
    expect(store.getState().notices.shown.map((notice) => notice.text)).toEqual(["Workspace reset", "No server"]);

    // A click on the text of a notice with buttons keeps it; Details shows what the log has.
    fireEvent.click(screen.getByText("No server"));
    fireEvent.click(screen.getByRole("button", { name: "Details" }));
    expect(screen.getByText("connect() refused")).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Undo" }));
    expect(dispatched).toHaveBeenCalledWith(action);
    expect(store.getState().notices.shown.map((notice) => notice.text)).toEqual(["No server"]);
    act(() => void vi.advanceTimersByTime(60_000));
    expect(store.getState().notices.shown.map((notice) => notice.text)).toEqual(["No server"]);
  });
});
