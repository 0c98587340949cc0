// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { useState } from "react";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { ValueRowControl } from "./ValueRowControl";
import { storedValue, VALUE_EDITORS } from "./valueRows";

afterEach(cleanup);

const zoomRow = VALUE_EDITORS.ZoomInertiaSettings.rows[0];

/** The box as an editor holds it: the stored value in state, written by every change. */
function renderZoomBox(stored: number) {
  const changes: number[] = [];
  function Editor() {
    const [value, setValue] = useState(stored);
    return (
      <ValueRowControl
        row={zoomRow}
        name="Zoom Inertia Value"
        value={zoomRow.shown(value)}
        boxWidth={40}
        onChange={(shown) => {
          changes.push(shown);
          setValue(storedValue(zoomRow, shown));
        }}
      />
    );
  }
  render(<Editor />);
  return { box: screen.getByRole("textbox") as HTMLInputElement, changes };
}

describe("ValueRowControl: typed text", () => {
  it("refuses text that is no number: nothing changes, the box keeps the last good value and says why", () => {
    const { box, changes } = renderZoomBox(0.15);
    fireEvent.focus(box);
    fireEvent.change(box, { target: { value: "20" } });
    fireEvent.change(box, { target: { value: "20x" } });
    expect(changes).toEqual([20]);
    expect(box.value).toBe("20");
    expect(screen.getByRole("status").textContent).toBe("Numbers only");

    fireEvent.change(box, { target: { value: "2" } });
    expect(screen.queryByRole("status")).toBeNull();
    expect(changes).toEqual([20, 2]);
  });

  it("keeps the start of a number while it is typed, storing nothing until it is one", () => {
    const { box, changes } = renderZoomBox(0.15);
    fireEvent.focus(box);
    fireEvent.change(box, { target: { value: "1e" } });
    expect(box.value).toBe("1e");
    expect(changes).toEqual([]);
    fireEvent.change(box, { target: { value: "1e1" } });
    expect(changes).toEqual([10]);

    fireEvent.change(box, { target: { value: "-" } });
    fireEvent.blur(box);
    expect(box.value).toBe("10");
    expect(changes).toEqual([10]);
  });
});
