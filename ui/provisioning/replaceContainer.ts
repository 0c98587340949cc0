import type { SweetAlertOptions } from "sweetalert2";
import type { ForeignContainer } from "./provisioningState";

/** What "Replace it" asks before anything is removed: the container by name and image, and what goes with it. */
export const replaceConfirmation = ({ container, image }: ForeignContainer): SweetAlertOptions => ({
  title: "Replace this container?",
  icon: "warning",
  text:
    `The container "${container}" (image ${image || "unknown"}) is not the application's own. ` +
    "Replacing it removes that container and whatever is stored inside it, then creates the application's document server in its place.",
  showCancelButton: true,
  confirmButtonText: "Remove and replace",
  cancelButtonText: "Keep it",
  focusCancel: true,
  customClass: { confirmButton: "swal-confirm-btn" },
});
