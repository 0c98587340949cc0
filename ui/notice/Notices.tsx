import { useEffect, useId, useState, type CSSProperties } from "react";
import { COLORS, CONTROL_FONT, READABLE_BLUE } from "../assets/colors";
import { useAppDispatch, useAppSelector } from "../store/hooks";
import { STACKING } from "../stacking";
import { noticeDismissed, type Notice } from "./noticesSlice";

const TONE_ACCENT: Record<Notice["tone"], string> = { error: "#D93F3F", info: COLORS.blueSky };

const TEXT_BUTTON: CSSProperties = {
  border: "none",
  background: "transparent",
  font: "inherit",
  cursor: "pointer",
  padding: 0,
};

const ACTION_BUTTON: CSSProperties = {
  ...TEXT_BUTTON,
  color: READABLE_BLUE,
  fontWeight: 600,
  whiteSpace: "nowrap",
};

function NoticeCard({ notice }: { notice: Notice }) {
  const dispatch = useAppDispatch();
  const textId = useId();
  const [detailsOpen, setDetailsOpen] = useState(false);
  const dismiss = () => dispatch(noticeDismissed(notice.id));
  // One timer per notice that goes by itself, only while it is shown: with no notice nothing runs.
  useEffect(() => {
    if (notice.lifetimeMs === null) return;
    const timer = window.setTimeout(() => dispatch(noticeDismissed(notice.id)), notice.lifetimeMs);
    return () => window.clearTimeout(timer);
  }, [dispatch, notice.id, notice.lifetimeMs]);
  // A plain notice goes with a click anywhere on it; one with buttons or details only by its own buttons, so
  // that selecting its text to copy it does not throw it away.
  const plain = !notice.action && !notice.details;
  return (
    <div
      className="notice"
      data-tone={notice.tone}
      // An error interrupts (alert); anything else waits its turn (status). Either way the text is the name.
      role={notice.tone === "error" ? "alert" : "status"}
      aria-labelledby={textId}
      onClick={plain ? dismiss : undefined}
      style={{
        pointerEvents: "auto",
        display: "flex",
        flexDirection: "column",
        gap: 6,
        maxWidth: 520,
        padding: "10px 12px 10px 14px",
        background: "#FFFFFF",
        color: COLORS.nero,
        border: `1px solid ${COLORS.lightblue}`,
        borderLeft: `4px solid ${TONE_ACCENT[notice.tone]}`,
        borderRadius: 8,
        boxShadow: "0 4px 16px rgba(0, 0, 0, 0.12)",
        font: `14px/1.4 ${CONTROL_FONT}`,
        cursor: plain ? "pointer" : "default",
        overflowWrap: "anywhere",
      }}
    >
      <div style={{ display: "flex", alignItems: "flex-start", gap: 12 }}>
        <span id={textId} style={{ flex: 1 }}>
          {notice.text}
        </span>
        {notice.action && (
          <button
            type="button"
            style={ACTION_BUTTON}
            onClick={(event) => {
              event.stopPropagation();
              dispatch(notice.action!.action);
              dismiss();
            }}
          >
            {notice.action.label}
          </button>
        )}
        {notice.details && (
          <button
            type="button"
            aria-expanded={detailsOpen}
            style={ACTION_BUTTON}
            onClick={(event) => {
              event.stopPropagation();
              setDetailsOpen((open) => !open);
            }}
          >
            Details
          </button>
        )}
        <button
          type="button"
          aria-label="Dismiss"
          onClick={(event) => {
            event.stopPropagation();
            dismiss();
          }}
          style={{ ...TEXT_BUTTON, color: COLORS.gray }}
        >
          ✕
        </button>
      </div>
      {notice.details && detailsOpen && (
        <pre
          style={{
            margin: 0,
            maxHeight: 160,
            overflow: "auto",
            font: "12px/1.4 monospace",
            color: COLORS.gray,
            whiteSpace: "pre-wrap",
            userSelect: "text",
          }}
        >
          {notice.details}
        </pre>
      )}
    </div>
  );
}

/**
 * The page's notices, top centre over everything but the modal dialogs. Each notice is a live region of its own
 * (an error an alert), so a screen reader reads its text once, as it appears, with its buttons after it.
 */
export function Notices() {
  const shown = useAppSelector((state) => state.notices.shown);
  return (
    <section
      aria-label="Notices"
      style={{
        position: "fixed",
        top: 32,
        left: 0,
        right: 0,
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        gap: 8,
        pointerEvents: "none",
        zIndex: STACKING.notices,
      }}
    >
      {shown.map((notice) => (
        <NoticeCard key={notice.id} notice={notice} />
      ))}
    </section>
  );
}
