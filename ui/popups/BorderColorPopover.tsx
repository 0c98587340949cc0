import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { lazyPart } from "../lazyPart";
import { Icon } from "../icons/Icon";

// The picker and its focus hold arrive together: the focus is taken when there is a control to take it.
const BorderColorPicker = lazyPart("The colour picker", () => import("./BorderColorPicker").then((m) => m.BorderColorPicker));

export interface BorderColorPopoverProps {
  changeBorderColor: (color: string) => void;
  /** The picker opens and closes: the colours chosen while it is open make one change. */
  onPickerOpen?: () => void;
  onPickerClose?: () => void;
}

/**
 * The title bar's palette button and its colour picker. The title bar lies in a 3D-transformed
 * overlay, which would bind the popover's window-wide layer to itself, so the popover is drawn at
 * page level at the button's place on screen.
 */
export function BorderColorPopover({ changeBorderColor, onPickerOpen, onPickerClose }: BorderColorPopoverProps) {
  const button = useRef<HTMLButtonElement>(null);
  const [anchor, setAnchor] = useState<{ left: number; bottom: number } | null>(null);
  const open = anchor !== null;
  const hooks = useRef({ onPickerOpen, onPickerClose });
  hooks.current = { onPickerOpen, onPickerClose };
  useEffect(() => {
    if (!open) return;
    hooks.current.onPickerOpen?.();
    return () => hooks.current.onPickerClose?.();
  }, [open]);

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
          <BorderColorPicker anchor={anchor} onClose={() => setAnchor(null)} onChange={changeBorderColor} />,
          document.body,
        )}
    </>
  );
}
