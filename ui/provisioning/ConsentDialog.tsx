import { useRef } from "react";
import { createPortal } from "react-dom";
import { COLORS, CONTROL_FONT } from "../assets/colors";
import { usePopupFocus } from "../popups/usePopupFocus";
import { STACKING } from "../stacking";
import type { InstallItem } from "./provisioningState";

export interface ConsentDialogProps {
  install: InstallItem[];
  onAnswer: (answer: "install" | "not_now") => void;
}

/**
 * Asks before anything is installed on the user's machine: what, and from where. Escape is "Not now".
 */
export function ConsentDialog({ install, onAnswer }: ConsentDialogProps) {
  const dialog = useRef<HTMLDivElement>(null);
  // The focus starts on "Not now": a stray Enter installs nothing.
  usePopupFocus(dialog, { onEscape: () => onAnswer("not_now") });
  return createPortal(
    <div
      style={{
        position: "fixed",
        inset: 0,
        zIndex: STACKING.dialogs,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        background: "rgba(30, 30, 30, 0.4)",
      }}
    >
      <div
        ref={dialog}
        role="dialog"
        aria-modal="true"
        aria-labelledby="consent-title"
        aria-describedby="consent-text"
        style={{
          width: 480,
          maxWidth: "calc(100vw - 32px)",
          maxHeight: "80vh",
          overflowY: "auto",
          padding: 24,
          background: "#FFFFFF",
          border: `2px solid ${COLORS.lightblue}`,
          borderRadius: 8,
          font: `13px/1.5 ${CONTROL_FONT}`,
          color: COLORS.nero,
          textAlign: "left",
        }}
      >
        <h2 id="consent-title" style={{ margin: "0 0 8px", fontSize: 16, fontWeight: 600 }}>
          Install the document server's tools?
        </h2>
        <p id="consent-text" style={{ margin: "0 0 12px", color: COLORS.gray }}>
          Documents and spreadsheets open in a document server that runs in a container on this computer. These
          programs are missing and will be installed:
        </p>
        <ul aria-label="To be installed" style={{ margin: "0 0 16px", paddingLeft: 18 }}>
          {install.map((item) => (
            <li key={item.what} style={{ marginBottom: 6 }}>
              <span style={{ fontWeight: 600 }}>{item.what}</span>
              <br />
              <span style={{ color: COLORS.gray }}>from {item.from}</span>
            </li>
          ))}
        </ul>
        <div style={{ display: "flex", justifyContent: "flex-end", gap: 8 }}>
          <button
            type="button"
            onClick={() => onAnswer("not_now")}
            style={{ padding: "8px 14px", border: `1px solid ${COLORS.lightblue}`, borderRadius: 8, background: "#FFFFFF", font: `500 13px ${CONTROL_FONT}`, cursor: "pointer" }}
          >
            Not now
          </button>
          <button
            type="button"
            onClick={() => onAnswer("install")}
            style={{ padding: "8px 14px", border: "none", borderRadius: 8, background: COLORS.blueSky, color: "#FFFFFF", font: `500 13px ${CONTROL_FONT}`, cursor: "pointer" }}
          >
            Install
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
