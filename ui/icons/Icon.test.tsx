// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { Icon } from "./Icon";

afterEach(cleanup);

describe("Icon", () => {
  const ICON_SET = [
    "Home", "Launch", "Light", "Moon", "Add", "Search", "Minus", "Palette", "Dots", "CloseIcon",
    "ClockTime", "IS", "PenEdit", "Blueprint", "NewPortal", "OnlyOffice", "WebsiteIcon", "OpenFileIcon",
  ];

  it.each(ICON_SET)("draws %s as an image named after it, filling its box", (name) => {
    render(<Icon icon={name} size={40} />);
    const box = screen.getByRole("img", { name });
    expect(box.style.width).toBe("40px");
    expect(box.style.height).toBe("40px");
    const glyph = box.querySelector("svg");
    expect(glyph?.getAttribute("width")).toBe("100%");
    expect(glyph?.getAttribute("height")).toBe("100%");
  });

  it.each(["Nope", "toString", "constructor", ""])("draws nothing for the unknown name %j but keeps its box", (name) => {
    render(<Icon icon={name} />);
    const box = screen.getByRole("img");
    expect(box.getAttribute("aria-label")).toBe(name);
    expect(box.childElementCount).toBe(0);
  });

  it.each([
    ["Home", "#3D89E8", "#3D89E8"],
    ["Moon", undefined, "#72777C"],
    ["Minus", "#3D89E8", "#72777C"],
  ])("%s given the colour %s strokes in %s", (name, color, stroke) => {
    render(<Icon icon={name} color={color} />);
    const strokes = [...screen.getByRole("img").querySelectorAll("[stroke]")].map((e) => e.getAttribute("stroke"));
    expect(new Set(strokes)).toEqual(new Set([stroke]));
  });

  it("a decorative icon is hidden from assistive technology and names nothing", () => {
    render(
      <button>
        <Icon icon="Home" decorative />
        Home
      </button>,
    );
    expect(screen.queryByRole("img")).toBeNull();
    expect(screen.getByRole("button").getAttribute("aria-label")).toBeNull();
    expect(screen.getByRole("button", { name: "Home" })).toBeTruthy();
  });

  it("rotates the box only when a rotation is given", () => {
    const { rerender } = render(<Icon icon="Dots" />);
    expect(screen.getByRole("img").style.transform).toBe("");
    rerender(<Icon icon="Dots" rotate={90} />);
    expect(screen.getByRole("img").style.transform).toBe("rotate(90deg)");
  });
});
