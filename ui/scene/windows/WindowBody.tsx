import type { WindowRecord } from "../../store";
import { firstWindowActivated } from "../../store";
import { useAppDispatch } from "../../store/hooks";
import type { PixelSize } from "../../store/windowSizes";
import { lazyPart } from "../../lazyPart";
import { BODY_ATTRIBUTE, WINDOW_ATTRIBUTE } from "../../shell/workspace/focusPlace";
import { useHasKeyboard } from "../../shell/workspace/keyboardWindow";
import "./windowBody.css";

const SettingsPanel = lazyPart("The Dev Settings panel", () => import("../../settings/SettingsPanel").then((m) => m.SettingsPanel));

interface WindowBodyProps {
  record: WindowRecord;
  isActive: boolean;
  size: PixelSize;
}

// No allow-top-navigation: with it any embedded page could replace the interface itself. allow-downloads:
// the document editor hands out documents as downloads, each of which the host saves only where the user says.
const SANDBOX = "allow-same-origin allow-scripts allow-popups allow-forms allow-downloads";

/** The content window's body below its title bar: an embedded page for "app_1", otherwise white. */
export function WindowBody({ record, isActive, size }: WindowBodyProps) {
  const dispatch = useAppDispatch();
  const ringed = useHasKeyboard(record.id);
  const border = `5px solid ${record.borderColor}`;
  const isPage = record.name === "app_1";
  return (
    <div
      {...{ [WINDOW_ATTRIBUTE]: record.id, [BODY_ATTRIBUTE]: record.id }}
      id={`${record.name}-tex`}
      className={`bg-white rounded-b-2xl${isActive ? "" : " unscroll"}${ringed ? " focus-ring window-ring-bottom" : ""}`}
      style={{
        background: "#fff",
        borderRadius: "0 0 16px 16px",
        width: size.width,
        height: size.height,
        overflow: isActive ? "auto" : "hidden",
        ...(isActive && { borderBottom: border, borderLeft: border, borderRight: border }),
      }}
      onPointerUp={isPage ? () => dispatch(firstWindowActivated()) : undefined}
    >
      {isPage && <EmbeddedPage src={record.src} size={size} isActive={isActive} />}
      {record.name === "settings" && <SettingsPanel />}
    </div>
  );
}

function EmbeddedPage({ src, size, isActive }: { src?: string; size: PixelSize; isActive: boolean }) {
  return (
    <div style={{ position: "relative", width: size.width, height: size.height }}>
      {/* Laid out at the window's size and drawn a quarter larger; the overflow is reached by scrolling. */}
      <iframe
        src={src}
        title="embed"
        width={size.width}
        height={size.height}
        frameBorder={0}
        sandbox={SANDBOX}
        style={{ transform: "scale(1.25)", transformOrigin: "0 0", border: "none" }}
      />
      {/* While the window is inactive the page takes no input: clicks reach the body instead. */}
      {!isActive && (
        <div style={{ position: "absolute", inset: 0, background: "rgba(255, 255, 255, 0)", zIndex: 1 }} />
      )}
    </div>
  );
}
