/**
 * The host event sent for every Escape pressed in the window, also one pressed inside an embedded page of
 * another origin, whose keys the interface never sees: Escape must still bring focus back out of it.
 */
export const HOST_ESCAPE_EVENT = "escape";
