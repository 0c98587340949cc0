import { useEffect } from "react";
import { COLORS, CONTROL_FONT } from "../assets/colors";
import { useAppDispatch, useAppSelector } from "../store/hooks";
import { STACKING } from "../stacking";
import { noticeDismissed, type Notice } from "./noticesSlice";

/** How long a notice stays when nobody clicks it: long enough to read a reason of two lines. */
export const NOTICE_LIFETIME_MS = 8000;

const TONE_ACCENT: Record<Notice["tone"], string> = { error: "#D93F3F", info: COLORS.blueSky };

function NoticeCard({ notice }: { notice: Notice }) {
  const dispatch = useAppDispatch();
  const dismiss = () => dispatch(noticeDismissed(notice.id));
  // One timer per notice, only while it is shown: with no notice nothing runs.
  useEffect(() => {
    const timer = window.setTimeout(() => dispatch(noticeDismissed(notice.id)), NOTICE_LIFETIME_MS);
    return () => window.clearTimeout(timer);
  }, [dispatch, notice.id]);
  return (
    <div
      className="notice"
      data-tone={notice.tone}
      onClick={dismiss}
      style={{
        pointerEvents: "auto",
        display: "flex",
        alignItems: "flex-start",
        gap: 12,
        maxWidth: 520,
        padding: "10px 12px 10px 14px",
        background: "#FFFFFF",
        color: COLORS.nero,
        border: `1px solid ${COLORS.lightblue}`,
        borderLeft: `4px solid ${TONE_ACCENT[notice.tone]}`,
        borderRadius: 8,
        boxShadow: "0 4px 16px rgba(0, 0, 0, 0.12)",
        font: `14px/1.4 ${CONTROL_FONT}`,
        cursor: "pointer",
        overflowWrap: "anywhere",
      }}
    >
      <span style={{ flex: 1 }}>{notice.text}</span>
      <button
        type="button"
        aria-label="Dismiss"
        onClick={(event) => {
          event.stopPropagation();
          dismiss();
        }}
        style={{ border: "none", background: "transparent", color: COLORS.gray, font: "inherit", cursor: "pointer", padding: 0 }}
      >
        ✕
      </button>
    </div>
  );
}

/**
 * The page's notices, top centre over everything but the modal dialogs. The list is a polite live region,
 * so a screen reader reads each new notice once without interrupting the user.
 */
export function Notices() {
  const shown = useAppSelector((state) => state.notices.shown);
  return (
    <div
      role="status"
      aria-live="polite"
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
    </div>
  );
}
