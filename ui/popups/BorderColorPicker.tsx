import { useRef, useState } from "react";
import { HexColorPicker } from "react-colorful";
import { STACKING } from "../stacking";
import { usePopupFocus } from "./usePopupFocus";
import { watchOutsidePress } from "./watchOutsidePress";

const START_COLOR = "#ffffff";

export interface BorderColorPickerProps {
  anchor: { left: number; bottom: number };
  onClose: () => void;
  onChange: (color: string) => void;
}

/** The border colour popover's picker, drawn at page level at the palette button's place on screen. */
export function BorderColorPicker({ anchor, onClose, onChange }: BorderColorPickerProps) {
  const root = useRef<HTMLDivElement>(null);
  const dialog = useRef<HTMLDivElement>(null);
  usePopupFocus(dialog, { onEscape: onClose });
  // Starts white every time it opens, whatever the window's border is now.
  const [color, setColor] = useState(START_COLOR);
  watchOutsidePress(root, onClose);
  const change = (next: string) => {
    setColor(next);
    onChange(next);
  };
  return (
    <div ref={root} style={{ position: "fixed", inset: 0, zIndex: STACKING.titleBarPopover }}>
      <div data-testid="popover-layer" onClick={onClose} style={{ position: "absolute", inset: 0 }} />
      <div ref={dialog} role="dialog" aria-label="Border colour picker" style={{ position: "absolute", left: anchor.left, bottom: anchor.bottom }}>
        <HexColorPicker color={color} onChange={change} />
      </div>
    </div>
  );
}
