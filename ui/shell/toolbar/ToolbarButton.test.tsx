// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { ToolbarButton } from "./ToolbarButton";

afterEach(cleanup);

const GREY = "#72777C";
const HOVER = "#3D89E8";
const WHITE = "#FFFFFF";

function look() {
  const button = screen.getByRole("button");
  const stroke = button.querySelector("[stroke]")!.getAttribute("stroke");
  const label = screen.getByText("Home") as HTMLElement;
  return { icon: stroke, background: button.style.background, label: label.style.color };
}

describe("ToolbarButton", () => {
  it("follows the pointer: hover, hold, release (grey until the next move), leave", () => {
    render(<ToolbarButton icon="Home" text="Home" />);
    const button = screen.getByRole("button");
    const steps: [string, () => void, ReturnType<typeof look>][] = [
      ["initially", () => {}, { icon: GREY, background: "transparent", label: "var(--gray)" }],
      ["enter", () => fireEvent.mouseEnter(button), { icon: HOVER, background: "var(--alice-blue)", label: "var(--gray)" }],
      ["down", () => fireEvent.mouseDown(button), { icon: WHITE, background: "var(--blue-sky)", label: "rgb(255, 255, 255)" }],
      ["move while held", () => fireEvent.mouseMove(button), { icon: WHITE, background: "var(--blue-sky)", label: "rgb(255, 255, 255)" }],
      ["up", () => fireEvent.mouseUp(button), { icon: GREY, background: "var(--alice-blue)", label: "var(--gray)" }],
      ["move", () => fireEvent.mouseMove(button), { icon: HOVER, background: "var(--alice-blue)", label: "var(--gray)" }],
      ["leave", () => fireEvent.mouseLeave(button), { icon: GREY, background: "transparent", label: "var(--gray)" }],
    ];
    for (const [what, act, expected] of steps) {
      act();
      expect({ what, ...look() }).toEqual({ what, ...expected });
    }
  });

  it("while active it is blue with a dark icon and label, whatever the pointer does", () => {
    let clicks = 0;
    render(<ToolbarButton icon="Home" text="Home" activeState onClick={() => clicks++} />);
    const button = screen.getByRole("button");
    fireEvent.mouseEnter(button);
    fireEvent.mouseMove(button);
    expect(look()).toEqual({ icon: "#1E1E1E", background: "var(--blue-sky)", label: "var(--nero)" });
    fireEvent.click(button);
    expect(clicks).toBe(1);
  });
});
