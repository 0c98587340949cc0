// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { Icon } from "./Icon";

afterEach(cleanup);

describe("Icon", () => {
  it.each(["Dots", "CloseIcon", "Palette"])("draws %s as an image named after it, filling its box", (name) => {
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

  it("rotates the box only when a rotation is given", () => {
    const { rerender } = render(<Icon icon="Dots" />);
    expect(screen.getByRole("img").style.transform).toBe("");
    rerender(<Icon icon="Dots" rotate={90} />);
    expect(screen.getByRole("img").style.transform).toBe("rotate(90deg)");
  });
});
