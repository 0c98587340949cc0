import { createAction } from "@reduxjs/toolkit";

/**
 * Opens the document server's panel, closing any other toolbar popup: a plain action, so a notice can carry
 * it on its "Details" button.
 */
export const provisioningDetailsRequested = createAction("provisioning/detailsRequested");
