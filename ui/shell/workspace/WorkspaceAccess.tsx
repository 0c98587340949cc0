import { useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { selectActiveWorkspace, shownTitle, windowActivated, type RootState, type WindowId, type WindowRecord } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { useSceneHandles } from "../../scene/sceneHandles";
import { portalTitle } from "../../scene/windows/portalTitle";
import { shortcutFor } from "../keyboard/keymap";
import { WorkspaceKeys, type FocusTargets } from "../keyboard/workspaceKeys";
import { viewAboveToolbar } from "../toolbar/viewAboveToolbar";
import { BODY_ATTRIBUTE, focusPlace, FOCUSABLE, GROUP_ATTRIBUTE, TOOLBAR_BUTTONS, WINDOW_ATTRIBUTE } from "./focusPlace";
import { HOST_ESCAPE_EVENT } from "./hostEscape";
import { useFocusReturn } from "./focusReturn";
import { onHostEvent } from "../../bridge/hostEvents";
import { keptOrder } from "./readingOrder";
import { announcement, windowName, type NamedWindow, type WorkspaceView } from "./windowNames";
import { ownedParts } from "./windowParts";
import { focusWanted, spoken } from "./spoken";


type PortalTitles = Parameters<typeof portalTitle>[1];

// The page never scrolls: WebKitGTK scrolls the document to bring a focused element it thinks is out of
// view into it, which shifts every window's page-level parts away from their drawn planes.
const UNSCROLLED: FocusOptions = { preventScroll: true };

/** The title a window shows: a portal's comes from its title field. */
const titleOf = (titles: PortalTitles) => (w: WindowRecord) => (w.type === "portal" ? portalTitle(w, titles) : shownTitle(w));

function viewOf(state: RootState): WorkspaceView {
  const s = state.windows3d;
  const title = titleOf(state.settings.params);
  const windows = selectActiveWorkspace(state)
    .windows.filter((w) => w.show)
    .map<NamedWindow>((w) => ({ id: w.id, type: w.type, title: title(w) }));
  // Entering, the portal lies in the workspace left; leaving, in the one returned to.
  const travel = s.travel;
  const where = travel?.way === "in" ? travel.from : s.activeWS;
  const portal = travel && s.workspaces[where]?.windows.find((w) => w.type === "portal" && w.workspaceKey === travel.portalKey);
  return { activeWS: s.activeWS, windows, portal: portal ? { title: title(portal), entered: travel.way === "in" } : null };
}

/** Whether Tab (Shift+Tab when `back`) would take focus past the toolbar's last (first) button. */
function leavesToolbar(back: boolean): boolean {
  const controls = [...document.querySelectorAll(TOOLBAR_BUTTONS)];
  return document.activeElement !== null && document.activeElement === controls[back ? 0 : controls.length - 1];
}

/**
 * The workspace as assistive technology and the keyboard meet it: a labelled region holding one
 * named group per shown window, in reading order, which takes in the window's title bar and body,
 * which Tab walks and which makes its window active; the keyboard map while focus is in the
 * workspace or on a toolbar button; and a polite announcement of changes.
 * The scene itself is drawn elsewhere; this layer is never drawn.
 */
export function WorkspaceAccess() {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const scene = useSceneHandles();
  const region = useRef<HTMLElement>(null);
  const workspace = useAppSelector(selectActiveWorkspace);
  const activeWS = useAppSelector((state) => state.windows3d.activeWS);
  const firstPortalTitleBar = useAppSelector((state) => state.settings.params.firstPortalTitleBar);
  const secondPortalTitleBar = useAppSelector((state) => state.settings.params.secondPortalTitleBar);
  const title = titleOf({ firstPortalTitleBar, secondPortalTitleBar });
  const [said, setSaid] = useState("");
  // Planes register after this layer renders (they live in the scene); order again once they have.
  useSyncExternalStore(scene.subscribe, () => scene.version);

  const focus = useMemo<FocusTargets>(
    () => ({
      window: (key) => {
        const group = region.current?.querySelector<HTMLElement>(`[${GROUP_ATTRIBUTE}="${key}"]`);
        group?.focus(UNSCROLLED);
        return !!group;
      },
      workspace: () => region.current?.focus(UNSCROLLED),
      toolbar: (end) => {
        const controls = document.querySelectorAll<HTMLElement>(TOOLBAR_BUTTONS);
        controls[end === 1 ? 0 : controls.length - 1]?.focus(UNSCROLLED);
      },
      into: (key) => {
        const target = document.querySelector(`[${BODY_ATTRIBUTE}="${key}"]`)?.querySelector<HTMLElement>(`iframe, ${FOCUSABLE}`);
        target?.focus(UNSCROLLED);
        // A frame whose page is still loading may refuse its element's focus; its window takes it.
        if (target instanceof HTMLIFrameElement && document.activeElement !== target) target.contentWindow?.focus();
      },
      titleBarControl: (key, name) =>
        document.querySelector<HTMLElement>(`[${WINDOW_ATTRIBUTE}="${key}"]:not([${BODY_ATTRIBUTE}]) [aria-label="${name}"]`),
    }),
    [],
  );
  const keys = useMemo(() => new WorkspaceKeys(store, scene, focus, viewAboveToolbar), [store, scene, focus]);
  const backToWorkspace = useFocusReturn(region, focus);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented) return;
      const place = focusPlace(document.activeElement, region.current);
      if (place.kind === "inside") {
        // Out of a window's panel or field, back to its window; every other key stays the panel's.
        if (event.key === "Escape") focus.window(place.window);
        return;
      }
      if (place.kind === "elsewhere") return;
      const shortcut = shortcutFor(event);
      if (!shortcut) return;
      if (place.kind === "toolbar") {
        // Tab and Enter stay the toolbar's own, but for Tab past either end, which comes back round to the windows.
        if (shortcut.action.kind === "enter") return;
        if (shortcut.action.kind === "focusWindow" && !leavesToolbar(event.shiftKey)) return;
        event.preventDefault();
        if (shortcut.action.kind === "escape") backToWorkspace();
        else keys.run(shortcut.action, null);
        return;
      }
      event.preventDefault();
      keys.run(shortcut.action, place.window);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [keys, focus, backToWorkspace]);

  useEffect(
    () =>
      // Escape in the interface's own document reaches the handler above; in an embedded page only the host sees it.
      onHostEvent(HOST_ESCAPE_EVENT, () => {
        const place = focusPlace(document.activeElement, region.current);
        if (place.kind === "inside" && document.activeElement?.tagName === "IFRAME") focus.window(place.window);
      }),
    [focus],
  );

  useEffect(() => {
    let before = viewOf(store.getState());
    return store.subscribe(() => {
      const after = viewOf(store.getState());
      const text = announcement(before, after);
      before = after;
      if (text) setSaid(text);
    });
  }, [store]);

  useEffect(
    () =>
      spoken.subscribe(() => {
        if (spoken.current) setSaid(spoken.current.text);
      }),
    [],
  );

  // While a group has focus the page keeps the groups where they are: moving one would take its focus.
  const shownOrder = useRef<WindowId[]>([]);
  const fresh = keys.readingOrder();
  const focusInside = region.current?.contains(document.activeElement) ?? false;
  const ordered = focusInside ? keptOrder(shownOrder.current, fresh, (w) => w.id) : fresh;
  shownOrder.current = ordered.map((w) => w.id);
  const owners = ordered.map((w) => `${w.id} ${ownedParts(w.id, w.type)}`).join("\n");
  useLayoutEffect(() => {
    // WebKitGTK gives a group put into the page (or moved) already owning its parts neither them nor leaves
    // them where they were: they are heard nowhere. Owning them anew once the group stands makes it take them in.
    for (const line of owners.split("\n").filter(Boolean)) {
      const [id, ...parts] = line.split(" ");
      const group = region.current?.querySelector(`[${GROUP_ATTRIBUTE}="${id}"]`);
      group?.removeAttribute("aria-owns");
      group?.setAttribute("aria-owns", parts.join(" "));
    }
  }, [owners, activeWS]);
  // A window asked for from elsewhere takes the focus once its group is on the page.
  const wanted = useSyncExternalStore(focusWanted.subscribe, () => focusWanted.current);
  useEffect(() => {
    if (wanted !== null && focus.window(wanted)) focusWanted.set(null);
  }, [wanted, owners, focus]);
  return (
    <>
      <section ref={region} aria-label="Workspace" tabIndex={-1} className="sr-only">
        {ordered.map((w, i) => (
          <div
            // Per workspace: a group kept across a switch would keep focus for a window of another workspace.
            key={`${activeWS}-${w.id}`}
            role="group"
            tabIndex={0}
            {...{ [GROUP_ATTRIBUTE]: w.id }}
            aria-label={windowName({ ...w, title: title(w) }, i + 1, ordered.length)}
            aria-current={w.id === workspace.activeWindowId ? "true" : undefined}
            onFocus={() => {
              if (selectActiveWorkspace(store.getState()).activeWindowId !== w.id) dispatch(windowActivated(w.id));
            }}
          />
        ))}
      </section>
      <div role="status" aria-live="polite" aria-label="Workspace changes" className="sr-only">
        {said}
      </div>
    </>
  );
}
