import { createSlice, type PayloadAction, type UnknownAction } from "@reduxjs/toolkit";

/**
 * Notices: short messages in the page about something the user started, above all its failure. They never
 * block: a plain one goes away on its own after a while; one the user can act on stays until dismissed.
 */

export type NoticeTone = "error" | "info";

/** A button in a notice: its label and the action it dispatches (a plain action, so the notice stays data). */
export interface NoticeAction {
  label: string;
  action: UnknownAction;
}

/** How long a plain notice stays when nobody clicks it: long enough to read a reason of two lines. */
export const NOTICE_LIFETIME_MS = 8000;

export interface Notice {
  id: number;
  text: string;
  tone: NoticeTone;
  /** The technical text behind a failure, shown on "Details" (the log keeps it too). */
  details?: string;
  action?: NoticeAction;
  /** Milliseconds before it goes by itself; null keeps it until dismissed. */
  lifetimeMs: number | null;
}

export interface NoticeRequest {
  text: string;
  tone?: NoticeTone;
  details?: string;
  action?: NoticeAction;
  /** By default a plain notice stays NOTICE_LIFETIME_MS and one with a button or details until dismissed. */
  lifetimeMs?: number | null;
}

export interface NoticesState {
  shown: Notice[];
  nextId: number;
}

/** More than this many at once and the oldest make way: a burst of failures must not cover the workspace. */
export const MAX_NOTICES = 4;

const initialState: NoticesState = { shown: [], nextId: 1 };

const noticesSlice = createSlice({
  name: "notices",
  initialState,
  reducers: {
    noticeShown(state, action: PayloadAction<NoticeRequest>) {
      const { text, tone = "error", details, action: button } = action.payload;
      const lifetimeMs = action.payload.lifetimeMs !== undefined ? action.payload.lifetimeMs : button || details ? null : NOTICE_LIFETIME_MS;
      // The same text twice in a row is one notice: a repeated failure says nothing new.
      const last = state.shown[state.shown.length - 1];
      if (last && last.text === text && last.tone === tone) return;
      state.shown.push({ id: state.nextId, text, tone, lifetimeMs, ...(details ? { details } : {}), ...(button ? { action: button } : {}) });
      state.nextId += 1;
      if (state.shown.length > MAX_NOTICES) state.shown.splice(0, state.shown.length - MAX_NOTICES);
    },
    noticeDismissed(state, action: PayloadAction<number>) {
      state.shown = state.shown.filter((notice) => notice.id !== action.payload);
    },
  },
});

export const { noticeShown, noticeDismissed } = noticesSlice.actions;
export const noticesReducer = noticesSlice.reducer;

/** The text a rejection carries: the host's error text, or an error's message. */
export function reasonOf(error: unknown): string {
  return error instanceof Error ? error.message : typeof error === "string" ? error : (JSON.stringify(error) ?? "");
}

/** A failure of `what` the user asked for, in plain words with the host's error text. */
export function failureText(what: string, error: unknown): string {
  const reason = reasonOf(error);
  return reason ? `${what} failed: ${reason}` : `${what} failed.`;
}

/** A failure as the page tells it: the console line's label, and what the user asked for in the notice's words. */
export interface Failure {
  log: string;
  what: string;
}

/** Writes the console line (the label, then the error as it came) and shows the failure's notice. */
export function reportFailure(dispatch: (action: ReturnType<typeof noticeShown>) => unknown, failure: Failure, error: unknown): void {
  console.error(failure.log, error);
  dispatch(noticeShown({ text: failureText(failure.what, error) }));
}
