import { useCallback, useEffect, useState, type SyntheticEvent } from "react";
import type { WindowRecord } from "../../store";
import { firstWindowActivated, UPLOADED_DOCUMENT_TITLE } from "../../store";
import { useAppDispatch } from "../../store/hooks";
import type { PixelSize } from "../../store/windowSizes";
import { lazyPart } from "../../lazyPart";
import { BODY_ATTRIBUTE, WINDOW_ATTRIBUTE } from "../../shell/workspace/focusPlace";
import { needsProbe, notRunningPage, pageAnswers } from "./pageProbe";
import { windowPartId } from "../../shell/workspace/windowParts";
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
      id={windowPartId(record.id, "body")}
      className={`bg-white rounded-b-2xl${isActive ? "" : " unscroll"}${ringed ? " focus-ring window-ring-bottom" : ""}`}
      style={{
        background: "#fff",
        borderRadius: "0 0 16px 16px",
        // The border lies inside, so that the box keeps the even size the scene draws it at (see evenPixels).
        boxSizing: "border-box",
        width: size.width,
        height: size.height,
        overflow: isActive ? "auto" : "hidden",
        ...(isActive && { borderBottom: border, borderLeft: border, borderRight: border }),
      }}
      onPointerUp={isPage ? () => dispatch(firstWindowActivated()) : undefined}
    >
      {isPage && <EmbeddedPage src={record.src} size={size} isActive={isActive} probe={record.title !== UPLOADED_DOCUMENT_TITLE} />}
      {record.name === "settings" && <SettingsPanel />}
    </div>
  );
}

type PageState = "checking" | "answers" | "silent";

/**
 * Whether the local application at `src` answers, asked again on `retry`. Documents are not asked:
 * the document server's state has its own place, the status panel.
 */
function useApplicationAnswers(src: string | undefined, probe: boolean): { state: PageState; retry: () => void } {
  const asked = probe && needsProbe(src);
  const [state, setState] = useState<PageState>(asked ? "checking" : "answers");
  const [attempt, setAttempt] = useState(0);
  useEffect(() => {
    if (!asked) {
      setState("answers");
      return;
    }
    let current = true;
    setState("checking");
    void pageAnswers(src).then((answers) => {
      if (current) setState(answers ? "answers" : "silent");
    });
    return () => {
      current = false;
    };
  }, [asked, src, attempt]);
  const retry = useCallback(() => setAttempt((n) => n + 1), []);
  return { state, retry };
}

function EmbeddedPage({ src, size, isActive, probe }: { src?: string; size: PixelSize; isActive: boolean; probe: boolean }) {
  const { state, retry } = useApplicationAnswers(src, probe);
  // The page saying the application is not running is of this origin, so its button can be reached.
  const hookTryAgain = (event: SyntheticEvent<HTMLIFrameElement>) =>
    event.currentTarget.contentDocument?.querySelector("[data-try-again]")?.addEventListener("click", retry);
  return (
    <div style={{ position: "relative", width: size.width, height: size.height }}>
      {/* Laid out at the window's size and drawn a quarter larger; the overflow is reached by scrolling. */}
      <iframe
        key={state}
        src={state === "answers" ? src : undefined}
        srcDoc={state === "silent" && src ? notRunningPage(src) : undefined}
        onLoad={state === "silent" ? hookTryAgain : undefined}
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
