// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, fireEvent, render } from "@testing-library/react";
import { Provider } from "react-redux";
import { addNewSite, createAppStore, memoryStorage, selectActiveWorkspace } from "../../store";
import { WindowBody } from "./WindowBody";

afterEach(cleanup);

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
  it("embeds the page sandboxed, laid out at the window's size and drawn a quarter larger", () => {
    const { body } = renderPage(true);
    const frame = body.querySelector("iframe")!;
    expect(frame.getAttribute("src")).toBe("http://127.0.0.1:5901/");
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
});
