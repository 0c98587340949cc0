import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { lazyPart } from "../lazyPart";
import { Icon } from "../icons/Icon";
import { STACKING } from "../stacking";
import { watchOutsidePress } from "./watchOutsidePress";
import { usePopupFocus } from "./usePopupFocus";

const HexColorPicker = lazyPart("The colour picker", () => import("react-colorful").then((m) => m.HexColorPicker));

export interface BorderColorPopoverProps {
  changeBorderColor: (color: string) => void;
}

const START_COLOR = "#ffffff";

/**
 * The title bar's palette button and its colour picker. The title bar lies in a 3D-transformed
 * overlay, which would bind the popover's window-wide layer to itself, so the popover is drawn at
 * page level at the button's place on screen.
 */
export function BorderColorPopover({ changeBorderColor }: BorderColorPopoverProps) {
  const button = useRef<HTMLButtonElement>(null);
  const [anchor, setAnchor] = useState<{ left: number; bottom: number } | null>(null);

  const toggle = () => {
    if (anchor || !button.current) {
      setAnchor(null);
      return;
    }
    const box = button.current.getBoundingClientRect();
    setAnchor({ left: box.left, bottom: window.innerHeight - box.top + 8 });
  };

  return (
    <>
      <button
        ref={button}
        type="button"
        aria-label="Border colour"
        aria-expanded={anchor !== null}
        onClick={toggle}
        style={{ width: 40, height: 40, padding: 0, border: "none", background: "none", cursor: "pointer" }}
      >
        <Icon icon="Palette" size={40} decorative />
      </button>
      {anchor &&
        createPortal(
          <Popover anchor={anchor} onClose={() => setAnchor(null)} onChange={changeBorderColor} />,
          document.body,
        )}
    </>
  );
}

interface PopoverProps {
  anchor: { left: number; bottom: number };
  onClose: () => void;
  onChange: (color: string) => void;
}

function Popover({ anchor, onClose, onChange }: PopoverProps) {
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
