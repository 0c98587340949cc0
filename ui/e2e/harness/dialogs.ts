/**
 * SweetAlert2 removes a closed dialog when its closing animation ends; without animations it does
 * so at once. A style sheet for `page.addStyleTag`.
 */
export const NO_DIALOG_ANIMATIONS =
  ".swal2-container, .swal2-popup, .swal2-icon, .swal2-icon * { animation: none !important; transition: none !important; }";
