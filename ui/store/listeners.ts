import { createListenerMiddleware, isAnyOf, type ThunkDispatch, type UnknownAction } from "@reduxjs/toolkit";
import { ENTRY_PAUSE_MS, portalEntered, portalLeft, RETURN_PAUSE_MS } from "./portalTravel";
import { provisioningDetailsRequested } from "../provisioning/provisioningActions";
import { modalSlot } from "../shell/toolbar/ModalGate";
import { dropSavedWindow, saveCurrentWindow } from "./remembered/rememberedThunks";
import type { RootState } from "./rootReducer";
import { portalSettled, selectActiveWorkspace, windowClosed, windowResized } from "./windows3dSlice";

/**
 * What follows from an event of the workspace, once its reducers have run: a closed window is
 * forgotten, a resized one remembered at its new size, a portal trip settles after a pause, and a notice's
 * "Details" opens the document server's panel.
 */
export function workspaceListeners() {
  const listeners = createListenerMiddleware<RootState, ThunkDispatch<RootState, unknown, UnknownAction>>();

  listeners.startListening({
    actionCreator: windowClosed,
    effect: (action, api) => {
      const closed = (state: RootState) => !selectActiveWorkspace(state).windows.some((w) => w.id === action.payload);
      if (!closed(api.getOriginalState()) && closed(api.getState())) api.dispatch(dropSavedWindow(action.payload));
    },
  });
  listeners.startListening({
    actionCreator: windowResized,
    effect: (action, api) => {
      if (action.payload.ended) api.dispatch(saveCurrentWindow(action.payload.id));
    },
  });
  listeners.startListening({
    matcher: isAnyOf(portalEntered, portalLeft),
    effect: async (action, api) => {
      // A trip within another's pause starts the pause again.
      api.cancelActiveListeners();
      await api.delay(portalEntered.match(action) ? ENTRY_PAUSE_MS : RETURN_PAUSE_MS);
      api.dispatch(portalSettled());
    },
  });
  listeners.startListening({
    actionCreator: provisioningDetailsRequested,
    effect: () => modalSlot.set("provisioningPanel"),
  });
  return listeners.middleware;
}
