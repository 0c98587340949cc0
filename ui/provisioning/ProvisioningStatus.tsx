import { useEffect, useRef, useState, useSyncExternalStore } from "react";
import { COLORS, CONTROL_FONT } from "../assets/colors";
import { noticeShown } from "../notice/noticesSlice";
import { watchOutsidePress } from "../popups/watchOutsidePress";
import { ModalGate } from "../shell/toolbar/ModalGate";
import { useAppDispatch } from "../store/hooks";
import { ConsentDialog } from "./ConsentDialog";
import { provisioningDetailsRequested } from "./provisioningActions";
import { ProvisioningPanel, STATUS_COLOUR } from "./ProvisioningPanel";
import { asksToInstall, failureNotice, statusLabel, type ProvisioningStatus as Status } from "./provisioningState";
import { provisioningWatch } from "./provisioningWatch";

// For the page's life, not the component's: the panel opens by itself once, for the first set-up (when
// something is installed or downloaded; an ordinary start only starts what is there), and each failure is
// told once.
let panelOpenedByItself = false;
let statusBefore: Status = "not_set_up";

/**
 * The toolbar's document server status; a click opens the panel with the steps. The panel opens by itself
 * during the first set-up; a failure also shows a notice whose "Details" opens it. Before
 * anything is installed the user is asked. It reads provisioning outside the store, so its changes draw no
 * frame of the scene.
 */
export function ProvisioningStatus() {
  const state = useSyncExternalStore(provisioningWatch.subscribe, provisioningWatch.current);
  const { isOpen, openModal, closeModal, toggleModal } = ModalGate("provisioningPanel");
  const dispatch = useAppDispatch();
  // Asked for by "Set up documents"; once answered, the question never comes back by itself on this page,
  // even before the host's state has taken the answer in.
  const [askedFor, setAskedFor] = useState(false);
  const [answered, setAnswered] = useState(false);
  const wrapper = useRef<HTMLDivElement>(null);
  watchOutsidePress(wrapper, closeModal);

  useEffect(() => {
    if (panelOpenedByItself || !state.installs) return;
    panelOpenedByItself = true;
    openModal();
  }, [state, openModal]);

  useEffect(() => {
    const failedNow = state.status === "failed" && statusBefore !== "failed";
    statusBefore = state.status;
    if (!failedNow) return;
    dispatch(
      noticeShown({
        text: failureNotice(state),
        action: { label: "Details", action: provisioningDetailsRequested() },
      }),
    );
  }, [state, dispatch]);

  const answer = (consent: "install" | "not_now") => {
    setAskedFor(false);
    setAnswered(true);
    provisioningWatch
      .answer(consent)
      .catch((error: unknown) => dispatch(noticeShown({ text: "Your answer could not be remembered for the next start.", details: String(error) })));
  };
  const setUp = () => {
    if (state.install.length > 0 && state.consent !== "install") setAskedFor(true);
    else void provisioningWatch.setUp();
  };

  const label = statusLabel(state);
  return (
    <div ref={wrapper} style={{ position: "relative" }}>
      {isOpen && <ProvisioningPanel state={state} onClose={closeModal} onSetUp={setUp} />}
      {(askedFor || (!answered && asksToInstall(state))) && state.install.length > 0 && <ConsentDialog install={state.install} onAnswer={answer} />}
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
          height: "var(--toolbar-button-height)",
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
        <span className="toolbar-label" style={{ overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>
          {label}
        </span>
      </button>
    </div>
  );
}
