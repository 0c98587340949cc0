import { useRef, type CSSProperties } from "react";
import { COLORS, CONTROL_FONT } from "../assets/colors";
import { callHost } from "../bridge/commands";
import { usePopupFocus } from "../popups/usePopupFocus";
import { provisioningWatch } from "./provisioningWatch";
import { replaceConfirmation } from "./replaceContainer";
import { elapsedText, isUnderWay, LIVE_OUTPUT_LINES, type ForeignContainer, type ProvisioningState, type ProvisioningStatus as Status, type ProvisioningStep } from "./provisioningState";
import { useStepClock } from "./useStepClock";

export const STATUS_COLOUR: Record<Status, string> = {
  not_set_up: "#9CA3AF",
  installing: "#E8A33D",
  starting: "#E8A33D",
  ready: "#2E9E5B",
  failed: "#D93F3F",
};

const STATUS_TITLE: Record<Status, string> = {
  not_set_up: "Not set up",
  installing: "Installing",
  starting: "Starting",
  ready: "Ready",
  failed: "Failed",
};

/** What each state means, for the panel's heading. */
const STATUS_MEANING: Record<Status, string> = {
  not_set_up: "The document server has not been set up yet.",
  installing: "Installing the container tools and starting the document server.",
  starting: "The document server is starting; documents open once it answers.",
  ready: "The document server answers: documents can be opened.",
  failed: "Setting up the document server failed.",
};

const STEP_MARK: Record<ProvisioningStep["state"], string> = { done: "✓", running: "…", failed: "✕" };

const HIDDEN: CSSProperties = { position: "absolute", width: 1, height: 1, overflow: "hidden", clipPath: "inset(50%)" };

const button = (primary: boolean): CSSProperties => ({
  padding: "6px 12px",
  border: primary ? "none" : `1px solid ${COLORS.lightblue}`,
  borderRadius: 8,
  background: primary ? COLORS.blueSky : "#FFFFFF",
  color: primary ? "#FFFFFF" : COLORS.nero,
  font: `500 12px ${CONTROL_FONT}`,
  cursor: "pointer",
});

const OUTPUT_STYLE: CSSProperties = {
  maxHeight: 160,
  overflow: "auto",
  margin: "8px 0 0",
  background: COLORS.smoke,
  padding: 8,
  borderRadius: 4,
  fontSize: 11,
  whiteSpace: "pre-wrap",
  overflowWrap: "anywhere",
  userSelect: "text",
};

function StepRow({ step, elapsed }: { step: ProvisioningStep; elapsed: number | null }) {
  return (
    <li data-state={step.state} style={{ display: "flex", gap: 8, color: step.state === "failed" ? STATUS_COLOUR.failed : COLORS.gray }}>
      <span aria-hidden="true" style={{ width: 12, flex: "none" }}>
        {STEP_MARK[step.state]}
      </span>
      <span style={{ flex: 1, color: step.state === "running" ? COLORS.nero : undefined }}>
        {step.label}
        <span style={HIDDEN}>{` (${step.state})`}</span>
      </span>
      {elapsed !== null && (
        <span aria-label={`running for ${elapsedText(elapsed)}`} style={{ flex: "none", fontVariantNumeric: "tabular-nums" }}>
          {elapsedText(elapsed)}
        </span>
      )}
    </li>
  );
}

function copyOutput(lines: string[]): void {
  callHost("shell:clipboard_write_text", { text: lines.join("\n") }).catch((error: unknown) => console.error("copying the output failed:", error));
}

/** Nothing is removed unless the user confirms, having read what goes. */
async function replaceAfterConfirming(container: ForeignContainer): Promise<void> {
  // The dialog library comes with its first use, as the update dialogs do: the workspace's first frame needs none of it.
  const { showDialog } = await import("../shell/update/updateDialogs");
  if (await showDialog(replaceConfirmation(container))) await provisioningWatch.replaceContainer();
}

export interface PanelProps {
  state: ProvisioningState;
  onClose: () => void;
  /** "Set up documents": asks first when the host waits for the user's consent. */
  onSetUp: () => void;
}

/**
 * The document server's steps as they go: the running one with how long it has run and its latest output
 * lines, and Cancel; after a failure its reason, the last lines and "Try again" (or "Replace it" when a
 * container not the application's own is in the way); while nothing is set up,
 * "Set up documents".
 */
export function ProvisioningPanel({ state, onClose, onSetUp }: PanelProps) {
  const panel = useRef<HTMLDivElement>(null);
  usePopupFocus(panel, { onEscape: onClose });
  const elapsed = useStepClock(state.stepSince, true);
  const underWay = isUnderWay(state);
  const output = underWay ? state.output.slice(-LIVE_OUTPUT_LINES) : state.status === "failed" ? state.output : [];
  return (
    <div
      ref={panel}
      role="dialog"
      aria-label="Document server"
      style={{
        position: "absolute",
        bottom: "calc(100% + 16px)",
        // The status sits at the toolbar's right end: the panel opens leftwards, over the bar.
        right: 0,
        width: 440,
        maxHeight: "60vh",
        overflowY: "auto",
        padding: 16,
        background: "#FFFFFF",
        border: `2px solid ${COLORS.lightblue}`,
        borderRadius: 8,
        font: `12px/1.5 ${CONTROL_FONT}`,
        color: COLORS.nero,
        textAlign: "left",
      }}
    >
      <div style={{ fontWeight: 600, fontSize: 14 }}>Document server: {STATUS_TITLE[state.status]}</div>
      <div style={{ color: COLORS.gray, marginBottom: 8 }}>{STATUS_MEANING[state.status]}</div>
      {state.steps.length > 0 && (
        <ol aria-label="Steps" style={{ listStyle: "none", margin: 0, padding: 0 }}>
          {state.steps.map((step, index) => (
            <StepRow key={index} step={step} elapsed={step.state === "running" ? elapsed : null} />
          ))}
        </ol>
      )}
      {state.status === "failed" && state.reason && (
        <p style={{ color: STATUS_COLOUR.failed, overflowWrap: "anywhere", margin: "8px 0 0" }}>{state.reason}</p>
      )}
      {output.length > 0 && (
        <pre aria-label={underWay ? "Latest output" : "Last output lines"} style={OUTPUT_STYLE}>
          {output.join("\n")}
        </pre>
      )}
      <div style={{ display: "flex", gap: 8, marginTop: 8 }}>
        {underWay && (
          <button type="button" onClick={() => provisioningWatch.cancel()} style={button(false)}>
            Cancel
          </button>
        )}
        {state.status === "not_set_up" && (
          <button type="button" onClick={onSetUp} style={button(true)}>
            Set up documents
          </button>
        )}
        {state.status === "failed" && (
          <>
            {state.replace ? (
              <button type="button" onClick={() => void replaceAfterConfirming(state.replace!)} style={button(true)}>
                Replace it
              </button>
            ) : (
              <button type="button" onClick={() => void provisioningWatch.tryAgain()} style={button(true)}>
                Try again
              </button>
            )}
            {output.length > 0 && (
              <button type="button" onClick={() => copyOutput(output)} style={button(false)}>
                Copy output
              </button>
            )}
          </>
        )}
      </div>
    </div>
  );
}
