import { useReducer } from "react";
import { Icon } from "../../icons/Icon";
import { CONTROL_FONT } from "../../assets/colors";
import { buttonLook, initialPointerState, nextPointerState } from "./buttonLook";
import type { MouseEvent } from "react";

export interface ToolbarButtonProps {
  icon: string;
  text: string;
  onClick?: (event: MouseEvent<HTMLButtonElement>) => void;
  activeState?: boolean;
}

/** One button of the bottom toolbar: an icon above its label. */
export function ToolbarButton({ icon, text, onClick, activeState = false }: ToolbarButtonProps) {
  const [pointer, pointerDid] = useReducer(nextPointerState, initialPointerState);
  const look = buttonLook(pointer, activeState);
  return (
    <button
      type="button"
      className="font-body"
      aria-pressed={activeState}
      onMouseEnter={() => pointerDid("enter")}
      onMouseMove={() => pointerDid("move")}
      onMouseLeave={() => pointerDid("leave")}
      onMouseDown={() => pointerDid("down")}
      onMouseUp={() => pointerDid("up")}
      onClick={onClick}
      style={{
        width: "var(--toolbar-button-width)",
        boxSizing: "border-box",
        padding: "var(--toolbar-button-padding)",
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        justifyContent: "center",
        gap: 4,
        border: "none",
        borderRadius: 8,
        cursor: "pointer",
        background: look.background,
      }}
    >
      <Icon icon={icon} size="var(--toolbar-icon-size)" color={look.iconColor} decorative />
      <span className="toolbar-label" style={{ fontFamily: CONTROL_FONT, fontSize: 12, fontWeight: 500, color: look.labelColor }}>{text}</span>
    </button>
  );
}
