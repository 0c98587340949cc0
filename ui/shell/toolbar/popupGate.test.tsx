// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { ModalGate, modalSlot, type ModalId } from "./ModalGate";
import { watchOutsidePress } from "../../popups/watchOutsidePress";

afterEach(() => {
  cleanup();
  act(() => modalSlot.set(null));
});

/** A toolbar entry as the theme menu and the launcher build theirs: a wrapper with a toggle and a popup. */
function PopupOwner({ id }: { id: ModalId }) {
  const { isOpen, toggleModal, closeModal } = ModalGate(id);
  const wrapper = useRef<HTMLDivElement>(null);
  watchOutsidePress(wrapper, closeModal);
  return (
    <div ref={wrapper}>
      <button onClick={toggleModal}>{id}</button>
      {isOpen && <div role="dialog" aria-label={`${id} popup`} />}
    </div>
  );
}

/** A press and a click, as a real mouse delivers them. */
function pressAndClick(element: Element) {
  fireEvent.mouseDown(element);
  fireEvent.mouseUp(element);
  fireEvent.click(element);
}

const openPopups = () => screen.queryAllByRole("dialog").map((d) => d.getAttribute("aria-label"));

describe("ModalGate and watchOutsidePress", () => {
  it("a press on the other toolbar button closes the open popup before its click opens the other", () => {
    render(
      <>
        <PopupOwner id="themeModal" />
        <PopupOwner id="appLauncherModal" />
        <p>elsewhere</p>
      </>,
    );
    pressAndClick(screen.getByText("themeModal"));
    expect(openPopups()).toEqual(["themeModal popup"]);
    pressAndClick(screen.getByText("appLauncherModal"));
    expect(openPopups()).toEqual(["appLauncherModal popup"]);
    pressAndClick(screen.getByText("appLauncherModal")); // its own toggle closes it
    expect(openPopups()).toEqual([]);
    pressAndClick(screen.getByText("themeModal"));
    fireEvent.mouseDown(screen.getByText("elsewhere"));
    expect(openPopups()).toEqual([]);
    expect(modalSlot.current).toBeNull();
  });

  it("a click alone (no press) cannot open a popup while the other holds the slot", () => {
    render(
      <>
        <PopupOwner id="themeModal" />
        <PopupOwner id="appLauncherModal" />
      </>,
    );
    fireEvent.click(screen.getByText("themeModal"));
    fireEvent.click(screen.getByText("appLauncherModal"));
    expect(openPopups()).toEqual(["themeModal popup"]);
  });

  it("an owner created while the slot holds its id is open; an owner removed empties its slot", () => {
    act(() => modalSlot.set("themeModal"));
    const { unmount } = render(<PopupOwner id="themeModal" />);
    expect(openPopups()).toEqual(["themeModal popup"]);
    unmount();
    expect(modalSlot.current).toBeNull();
  });

  it("the watcher is removed with its element", () => {
    let calls = 0;
    function Watched() {
      const ref = useRef<HTMLDivElement>(null);
      watchOutsidePress(ref, () => calls++);
      return <div ref={ref}>inside</div>;
    }
    const { unmount } = render(<Watched />);
    fireEvent.mouseDown(screen.getByText("inside"));
    fireEvent.mouseDown(document.body);
    expect(calls).toBe(1);
    unmount();
    fireEvent.mouseDown(document.body);
    expect(calls).toBe(1);
  });
});
