// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Provider } from "react-redux";
import { createAppStore, memoryStorage } from "../store";
import { Notices, NOTICE_LIFETIME_MS } from "./Notices";
import { failureText, MAX_NOTICES, noticeShown, noticesReducer } from "./noticesSlice";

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

  it("shows a notice in a polite live region until a click or its lifetime ends", () => {
    vi.useFakeTimers();
    const store = createAppStore(memoryStorage());
    render(
      <Provider store={store}>
        <Notices />
      </Provider>,
    );
    const region = screen.getByRole("status");
    expect(region.getAttribute("aria-live")).toBe("polite");

    act(() => void store.dispatch(noticeShown({ text: "first" })));
    act(() => void store.dispatch(noticeShown({ text: "second" })));
    fireEvent.click(screen.getByText("first"));
    expect(region.textContent).not.toContain("first");
    expect(region.textContent).toContain("second");

    act(() => void vi.advanceTimersByTime(NOTICE_LIFETIME_MS));
    expect(store.getState().notices.shown).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });
});
