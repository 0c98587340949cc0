// Remembered windows: what names one, how a record is made, saved, dropped and applied, which come
// back when a workspace is shown, and what a full storage leaves out.
export { identityText, sameWindow, type WindowIdentity } from "./identity";
export { appendMissing, applyRemembered, dropRemembered, findRemembered, saveRemembered } from "./rememberedList";
export { LAUNCHED_KEY_MIN, newWindowKey, rememberedRecord, UPLOADED_DOCUMENT_TITLE, type OpenedWindow } from "./rememberedRecord";
export { markDealtWith, planRestore, type RestorePlan, type RestoreStep } from "./restorePlan";
export { dropSavedWindow, rememberOpenedWindow, saveCurrentWindow, saveWindow, windowsShown } from "./rememberedThunks";
