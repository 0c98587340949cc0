import type { ChangeEvent, MouseEvent } from "react";
import { layoutStepBegun, layoutStepEnded, setWindowBorderColor, type WindowId } from "../../store";
import { BorderColorPopover } from "../../popups/BorderColorPopover";
import { useAppDispatch, useAppSelector } from "../../store/hooks";
import { Icon } from "../../icons/Icon";
import { renamePortal, selectPortalTitle } from "./portalTitle";

export interface WindowTitleBarProps {
  title?: string;
  type: string;
  /** Font size of a portal's title field. */
  fontSize: number;
  windowId: WindowId;
  /** The close action. */
  func: () => void;
}

// Text and controls sit above the title bar's drag area so that they take their own clicks.
const ABOVE_DRAG_AREA = { position: "relative", zIndex: 1 } as const;

const stopAndPrevent = (event: MouseEvent) => {
  event.stopPropagation();
  event.preventDefault();
};

const iconButton = {
  width: 40,
  height: 40,
  padding: 0,
  border: "none",
  background: "none",
  cursor: "pointer",
} as const;

export function WindowTitleBar({ title = "App Name", type, fontSize, windowId, func }: WindowTitleBarProps) {
  const dispatch = useAppDispatch();
  return (
    <div
      style={{
        display: "flex",
        alignItems: "center",
        justifyContent: "space-between",
        boxSizing: "border-box",
        height: "100%",
        padding: "0 16px",
        background: "#fff",
        borderRadius: "16px 16px 0 0",
      }}
    >
      <div style={{ display: "flex", alignItems: "center", gap: 16, width: "50%" }}>
        <Icon icon="Dots" size={40} decorative />
        {type === "portal" ? (
          <PortalTitleField windowId={windowId} fontSize={fontSize} />
        ) : (
          <span
            style={{
              ...ABOVE_DRAG_AREA,
              fontFamily: "Manrope, sans-serif",
              fontWeight: 600,
              fontSize: 20,
              color: "#72777C",
              cursor: "default",
              whiteSpace: "pre",
            }}
          >
            {` ${title} `}
          </span>
        )}
      </div>
      <div style={{ ...ABOVE_DRAG_AREA, display: "flex", width: 80 }} onClick={stopAndPrevent}>
        <BorderColorPopover
          changeBorderColor={(color) => dispatch(setWindowBorderColor({ id: windowId, color }))}
          onPickerOpen={() => dispatch(layoutStepBegun())}
          onPickerClose={() => dispatch(layoutStepEnded())}
        />
        <button type="button" aria-label="Close" style={iconButton} onClick={func}>
          <Icon icon="CloseIcon" size={40} decorative />
        </button>
      </div>
    </div>
  );
}

/** The portal's own name; what is typed between taking the focus and letting it go is one step of the layout. */
function PortalTitleField({ windowId, fontSize }: { windowId: WindowId; fontSize: number }) {
  const dispatch = useAppDispatch();
  const title = useAppSelector((state) => selectPortalTitle(state, windowId));
  const rename = (event: ChangeEvent<HTMLInputElement>) => {
    event.stopPropagation();
    dispatch(renamePortal(windowId, event.target.value));
  };
  return (
    <input
      type="text"
      aria-label="Portal title"
      value={title}
      onChange={rename}
      onFocus={() => dispatch(layoutStepBegun())}
      onBlur={() => dispatch(layoutStepEnded())}
      className="portal-title"
      style={{ ...ABOVE_DRAG_AREA, width: 500, fontSize, fontFamily: "Manrope, sans-serif" }}
    />
  );
}
