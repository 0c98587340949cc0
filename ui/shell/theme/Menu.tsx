import { useRef, type CSSProperties, type ReactNode } from "react";
import { usePopupFocus } from "../../popups/usePopupFocus";
import { menuBox } from "./menuStyles";

interface MenuProps {
  label: string;
  /** Escape: the owner closes the menu. */
  onClose: () => void;
  /** Where the menu sits beside what opened it, and its inner layout. */
  style: CSSProperties;
  children: ReactNode;
}

/** A menu box of the theme entry: it holds the focus while open, its items follow the arrow keys. */
export function Menu({ label, onClose, style, children }: MenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  usePopupFocus(menu, { onEscape: onClose, items: "[role=menuitem]" });
  return (
    <div ref={menu} role="menu" aria-label={label} style={{ ...menuBox, position: "absolute", ...style }}>
      {children}
    </div>
  );
}
