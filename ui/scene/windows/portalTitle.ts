import type { SettingsParams } from "../../store";

// The portal with key 3 has a title of its own; every other portal shares one.
export const portalTitleField = (windowKey: number) => (windowKey === 3 ? "firstPortalTitleBar" : "secondPortalTitleBar");

/** The title a portal shows in its title bar. */
export const portalTitle = (windowKey: number, params: Pick<SettingsParams, "firstPortalTitleBar" | "secondPortalTitleBar">) =>
  params[portalTitleField(windowKey)];
