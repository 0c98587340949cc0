import { Fragment } from "react";
import type { StickyWindows } from "../../store";
import { editorHeading, pillButton } from "./styles";
import { useEditorCopy } from "./useEditorCopy";
import { ValueRowControl } from "./ValueRowControl";
import { STICKY_ROWS, storedValue } from "./valueRows";

const AXES = [
  { axis: "X", allow: "xAllow", row: STICKY_ROWS.X },
  { axis: "Y", allow: "yAllow", row: STICKY_ROWS.Y },
  { axis: "Z", allow: "zAllow", row: STICKY_ROWS.Z },
] as const;

export function StickyWindowsEditor() {
  const [copy, change] = useEditorCopy("stickyWindows");
  const set = (member: keyof StickyWindows, value: boolean | number) => change({ ...copy, [member]: value });
  return (
    <section style={{ margin: "0 16px" }}>
      <h3 style={editorHeading}>Sticky Windows effect</h3>
      {AXES.map(({ axis, allow, row }, index) => (
        <Fragment key={axis}>
          {index > 0 && <br />}
          <button
            type="button"
            aria-pressed={copy[allow]}
            onClick={() => set(allow, !copy[allow])}
            style={pillButton(copy[allow], 160, 28, 30)}
          >
            Enable {axis}-Sticking
          </button>
          <ValueRowControl
            row={row}
            name={row.label!}
            value={copy[row.member as keyof StickyWindows] as number}
            boxWidth={40}
            onChange={(value) => set(row.member as keyof StickyWindows, storedValue(row, value))}
          />
        </Fragment>
      ))}
    </section>
  );
}
