import { createAction, createListenerMiddleware } from "@reduxjs/toolkit";
import { openModal } from "../shell/toolbar/ModalGate";

/**
 * Opens the document server's status panel. A plain action, so that a notice can carry it as its
 * button; the panel itself lives outside the store, in the toolbar's popup slot.
 */
export const statusPanelRequested = createAction("provisioning/statusPanelRequested");

export function statusPanelOpener() {
  const listeners = createListenerMiddleware();
  listeners.startListening({ actionCreator: statusPanelRequested, effect: () => openModal("provisioningPanel") });
  return listeners.middleware;
}
