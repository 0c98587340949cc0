// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { lazyPart } from "./lazyPart";

afterEach(cleanup);

describe("lazyPart", () => {
  it("loads the part at its first drawing, not before, and draws it with its props", async () => {
    const load = vi.fn(async () => ({ label }: { label: string }) => <p>{label}</p>);
    const Part = lazyPart("A part", load);
    expect(load).not.toHaveBeenCalled();
    render(<Part label="loaded" />);
    expect(await screen.findByText("loaded")).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("leaves the place empty and says so when its chunk cannot be loaded, and the rest stays", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const Part = lazyPart<object>("A part", () => Promise.reject(new Error("no such chunk")));
    render(
      <div>
        <Part />
        <p>beside</p>
      </div>,
    );
    await vi.waitFor(() => expect(error).toHaveBeenCalledWith("A part could not be loaded:", expect.any(Error)));
    expect(screen.getByText("beside")).toBeTruthy();
    error.mockRestore();
  });
});
