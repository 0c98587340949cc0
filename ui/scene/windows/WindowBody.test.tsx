// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, waitFor } from "@testing-library/react";
import { Provider } from "react-redux";
import { addNewSite, createAppStore, memoryStorage, selectActiveWorkspace } from "../../store";
import { WindowBody } from "./WindowBody";

// The local application answers unless a test says otherwise.
let answering = true;
beforeEach(() => {
  answering = true;
  vi.stubGlobal("fetch", vi.fn(async () => (answering ? new Response("") : Promise.reject(new TypeError("Failed to fetch")))));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function renderPage(isActive: boolean) {
  const store = createAppStore(memoryStorage());
  store.dispatch(addNewSite({ id: "w-site", workspaceIndex: 0, workspaceKey: 321, sourcefile: "http://127.0.0.1:5901/", title: "Site" }));
  const record = selectActiveWorkspace(store.getState()).windows.at(-1)!;
  const { container } = render(
    <Provider store={store}>
      <WindowBody record={record} isActive={isActive} size={{ width: 1280, height: 800 }} />
    </Provider>,
  );
  return { store, body: container.firstElementChild as HTMLElement };
}

describe("WindowBody of an embedded page", () => {
  it("embeds the page sandboxed, laid out at the window's size and drawn a quarter larger", async () => {
    const { body } = renderPage(true);
    await waitFor(() => expect(body.querySelector("iframe")!.getAttribute("src")).toBe("http://127.0.0.1:5901/"));
    const frame = body.querySelector("iframe")!;
    expect(frame.getAttribute("sandbox")).toBe("allow-same-origin allow-scripts allow-popups allow-forms allow-downloads");
    expect([frame.width, frame.height]).toEqual(["1280", "800"]);
    expect(frame.style.transform).toBe("scale(1.25)");
    expect(frame.style.transformOrigin).toBe("0 0");
  });

  it.each([
    [true, "auto", false, false],
    [false, "hidden", true, true],
  ])("active %s: overflow %s, unscroll %s, cover over the page %s", (isActive, overflow, unscroll, covered) => {
    const { body } = renderPage(isActive);
    expect(body.style.overflow).toBe(overflow);
    expect(body.classList.contains("unscroll")).toBe(unscroll);
    expect(body.querySelector("iframe")!.nextElementSibling !== null).toBe(covered);
  });

  it("makes the workspace's first window the active one when the pointer is released on it", () => {
    const { store, body } = renderPage(false);
    fireEvent.pointerUp(body.querySelector("iframe")!.nextElementSibling!);
    const ws = store.getState().windows3d.workspaces[0];
    expect(ws.activeWindowId).toBe(ws.windows[0].id);
    expect(store.getState().windows3d.windowActivated).toBe(true);
  });

  it("shows, when nothing answers at the address, a page that names it and says the application is not running, and asks again on Try again", async () => {
    answering = false;
    const { body } = renderPage(true);
    await waitFor(() => expect(body.querySelector("iframe")!.getAttribute("srcdoc")).toContain("not running"));
    const frame = body.querySelector("iframe")!;
    expect(frame.getAttribute("src")).toBeNull();
    expect(frame.getAttribute("srcdoc")).toContain("Nothing answered at <code>http://127.0.0.1:5901/</code>");
    expect(fetch).toHaveBeenCalledTimes(1);

    answering = true;
    // jsdom draws no srcdoc: the button is put in its place, as the page has it.
    frame.contentDocument!.body.innerHTML = '<button data-try-again>Try again</button>';
    fireEvent.load(frame);
    frame.contentDocument!.querySelector("button")!.click();
    await waitFor(() => expect(body.querySelector("iframe")!.getAttribute("src")).toBe("http://127.0.0.1:5901/"));
    expect(fetch).toHaveBeenCalledTimes(2);
  });
});
