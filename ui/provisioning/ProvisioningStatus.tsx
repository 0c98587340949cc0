import { useRef, useSyncExternalStore } from "react";
import { COLORS, CONTROL_FONT } from "../assets/colors";
import { usePopupFocus } from "../popups/usePopupFocus";
import { watchOutsidePress } from "../popups/watchOutsidePress";
import { ModalGate } from "../shell/toolbar/ModalGate";
import { showDialog } from "../shell/update/updateDialogs";
import { replaceConfirmation } from "./replaceContainer";
import { provisioningWatch } from "./provisioningWatch";
import { statusLabel, type ForeignContainer, type ProvisioningState, type ProvisioningStatus as Status, type ProvisioningStep } from "./provisioningState";

const STATUS_COLOUR: Record<Status, string> = {
  not_set_up: "#9CA3AF",
  installing: "#E8A33D",
  starting: "#E8A33D",
  ready: "#2E9E5B",
  failed: "#D93F3F",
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

function StepRow({ step }: { step: ProvisioningStep }) {
  return (
    <li data-state={step.state} style={{ display: "flex", gap: 8, color: step.state === "failed" ? STATUS_COLOUR.failed : COLORS.gray }}>
      <span aria-hidden="true" style={{ width: 12, flex: "none" }}>
        {STEP_MARK[step.state]}
      </span>
      <span>
        {step.label}
        <span style={{ position: "absolute", width: 1, height: 1, overflow: "hidden", clipPath: "inset(50%)" }}>
          {` (${step.state})`}
        </span>
      </span>
    </li>
  );
}

const ACTION_STYLE = {
  marginTop: 8,
  padding: "6px 12px",
  border: "none",
  borderRadius: 8,
  background: COLORS.blueSky,
  color: "#FFFFFF",
  font: `500 12px ${CONTROL_FONT}`,
  cursor: "pointer",
} as const;

/** Nothing is removed unless the user confirms, having read what goes. */
async function replaceAfterConfirming(container: ForeignContainer): Promise<void> {
  if (await showDialog(replaceConfirmation(container))) await provisioningWatch.replaceContainer();
}

function Panel({ state, onClose }: { state: ProvisioningState; onClose: () => void }) {
  const panel = useRef<HTMLDivElement>(null);
  usePopupFocus(panel, { onEscape: onClose });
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
        width: 420,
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
      <div style={{ fontWeight: 600, fontSize: 14 }}>Document server: {statusLabel(state)}</div>
      <div style={{ color: COLORS.gray, marginBottom: 8 }}>{STATUS_MEANING[state.status]}</div>
      {state.steps.length > 0 && (
        <ol aria-label="Steps" style={{ listStyle: "none", margin: 0, padding: 0 }}>
          {state.steps.map((step, index) => (
            <StepRow key={index} step={step} />
          ))}
        </ol>
      )}
      {state.status === "failed" && (
        <>
          {state.reason && <p style={{ color: STATUS_COLOUR.failed, overflowWrap: "anywhere" }}>{state.reason}</p>}
          {state.output.length > 0 && (
            <pre
              aria-label="Last output lines"
              style={{ maxHeight: 160, overflow: "auto", background: COLORS.smoke, padding: 8, borderRadius: 4, fontSize: 11, whiteSpace: "pre-wrap" }}
            >
              {state.output.join("\n")}
            </pre>
          )}
          {state.replace ? (
            <button type="button" onClick={() => void replaceAfterConfirming(state.replace!)} style={ACTION_STYLE}>
              Replace it
            </button>
          ) : (
            <button type="button" onClick={() => void provisioningWatch.tryAgain()} style={ACTION_STYLE}>
              Try again
            </button>
          )}
        </>
      )}
    </div>
  );
}

/**
 * The toolbar's document server status; a click opens the panel with the steps and, after a failure, the
 * last output lines and "Try again". It reads provisioning outside the store, so its changes draw no frame
 * of the scene.
 */
export function ProvisioningStatus() {
  const state = useSyncExternalStore(provisioningWatch.subscribe, provisioningWatch.current);
  const { isOpen, closeModal, toggleModal } = ModalGate("provisioningPanel");
  const wrapper = useRef<HTMLDivElement>(null);
  watchOutsidePress(wrapper, closeModal);
  const label = statusLabel(state);
  return (
    <div ref={wrapper} style={{ position: "relative" }}>
      {isOpen && <Panel state={state} onClose={closeModal} />}
      <button
        type="button"
        aria-expanded={isOpen}
        aria-label={`Document server: ${label}`}
        data-status={state.status}
        onClick={toggleModal}
        style={{
          display: "flex",
          alignItems: "center",
          gap: 6,
          maxWidth: 200,
          height: 56,
          padding: "0 10px",
          border: "none",
          borderRadius: 8,
          background: isOpen ? COLORS.aliceBlue : "transparent",
          color: COLORS.gray,
          font: `500 12px ${CONTROL_FONT}`,
          cursor: "pointer",
        }}
      >
        <span aria-hidden="true" style={{ width: 8, height: 8, flex: "none", borderRadius: "50%", background: STATUS_COLOUR[state.status] }} />
        <span style={{ overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>{label}</span>
      </button>
    </div>
  );
}
