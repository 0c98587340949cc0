import type { MouseEvent } from "react";
import type { WindowRecord } from "../../store";
import { useAppSelector } from "../../store/hooks";
import { WindowTitleBar } from "./WindowTitleBar";

export const TITLE_BAR_HEIGHT_PX = 100;

interface TitleBarOverlayProps {
  record: WindowRecord;
  isActive: boolean;
  pixelWidth: number;
  onClose: () => void;
}

const suppress = (event: MouseEvent) => event.preventDefault();

/** The window's title bar as drawn in the scene; the active window's border runs along its top and sides. */
export function TitleBarOverlay({ record, isActive, pixelWidth, onClose }: TitleBarOverlayProps) {
  const fontSize = useAppSelector((state) => state.settings.params.titleFontSize);
  const border = `5px solid ${record.borderColor}`;
  return (
    <div
      style={{
        position: "relative",
        width: pixelWidth,
        height: TITLE_BAR_HEIGHT_PX,
        borderRadius: "20px 20px 0 0",
        touchAction: "none",
        ...(isActive && { borderTop: border, borderLeft: border, borderRight: border }),
      }}
    >
      {/* Dragging the window by its title bar attaches here. */}
      <div
        style={{ position: "absolute", top: 0, left: 0, width: `${(5 / 6) * 100}%`, height: "100%" }}
        onContextMenu={suppress}
      />
      <WindowTitleBar title={record.title} type={record.type} fontSize={fontSize} windowKey={record.key} func={onClose} />
    </div>
  );
}
