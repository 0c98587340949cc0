import { shownTitle, type WindowRecord } from "../../store";
import { useAppSelector } from "../../store/hooks";
import { DragArea } from "./DragArea";
import type { DragEvent } from "./drag/planeMotion";
import { WindowTitleBar } from "./WindowTitleBar";
import { TITLE_BAR_HEIGHT_PX } from "./titleBar";
import { WINDOW_ATTRIBUTE } from "../../shell/workspace/focusPlace";
import { windowPartId } from "../../shell/workspace/windowParts";
import { useHasKeyboard } from "../../shell/workspace/keyboardWindow";

interface TitleBarOverlayProps {
  record: WindowRecord;
  isActive: boolean;
  pixelWidth: number;
  onClose: () => void;
  onDrag: (event: DragEvent) => void;
}

/**
 * The window's title bar as drawn in the scene; the active window's border runs along its top and sides,
 * and the focus ring round it while the keyboard is on the window.
 */
export function TitleBarOverlay({ record, isActive, pixelWidth, onClose, onDrag }: TitleBarOverlayProps) {
  const fontSize = useAppSelector((state) => state.settings.params.titleFontSize);
  const border = `5px solid ${record.borderColor}`;
  // A portal's body is drawn in the scene, not on the page: its ring goes round the title bar alone.
  const ring = record.type === "portal" ? "focus-ring" : "focus-ring window-ring-top";
  const ringed = useHasKeyboard(record.id);
  return (
    <div
      {...{ [WINDOW_ATTRIBUTE]: record.id }}
      id={windowPartId(record.id, "title-bar")}
      className={ringed ? ring : undefined}
      style={{
        position: "relative",
        // The active window's border lies inside the box: a box of odd height (100 and a 5-pixel top border)
        // has its centre on half a pixel, and WebKitGTK then draws the title bar away from its body.
        boxSizing: "border-box",
        width: pixelWidth,
        height: TITLE_BAR_HEIGHT_PX,
        borderRadius: "20px 20px 0 0",
        touchAction: "none",
        ...(isActive && { borderTop: border, borderLeft: border, borderRight: border }),
      }}
    >
      <DragArea onDrag={onDrag} />
      <WindowTitleBar title={shownTitle(record)} type={record.type} fontSize={fontSize} windowId={record.id} func={onClose} />
    </div>
  );
}
