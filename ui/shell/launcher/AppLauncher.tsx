import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { setOverlayType, setSelectApp, shownTitle, syncAppsActive, updateParams, type AppEntry, type AppShortcut } from "../../store";
import { useAppDispatch, useAppSelector, useAppStore } from "../../store/hooks";
import { goThere, workspaceNodes } from "../../overview/goThere";
import { portalTitle } from "../../scene/windows/portalTitle";
import { foundWindows, type FoundWindow } from "./windowSearch";
import { watchOutsidePress } from "../../popups/watchOutsidePress";
import { ModalGate } from "../toolbar/ModalGate";
import { ToolbarButton } from "../toolbar/ToolbarButton";
import { listedApps, shortcutEntries } from "./appSearch";
import { openingFor } from "./titleTable";
import { Launcher } from "./launcher";
import { bridgeLauncherHost } from "./launcherHost";
import { lazyPart } from "../../lazyPart";
import { useSceneHandles } from "../../scene/sceneHandles";
import { placeInView } from "./placeNewWindow";

const LauncherPanel = lazyPart("The launcher", () => import("./LauncherPanel").then((m) => m.LauncherPanel));

/**
 * The toolbar's Launch button with its popup. It stays mounted for the life of the page, so the
 * search text and the remembered windows already dealt with outlive the popup.
 */
export function AppLauncher() {
  const dispatch = useAppDispatch();
  const { isOpen, closeModal, toggleModal } = ModalGate("appLauncherModal");
  const [search, setSearch] = useState("");
  const scene = useSceneHandles();
  const [launcher] = useState(() => new Launcher(bridgeLauncherHost(), Math.random, placeInView(scene)));
  const apps = useAppSelector((state) => state.main.apps);
  const shortcuts = useAppSelector((state) => state.settings.params.appShortcuts);
  const activeWS = useAppSelector((state) => state.windows3d.activeWS);
  const store = useAppStore();
  const workspaces = useAppSelector((state) => state.windows3d.workspaces);
  const firstPortalTitleBar = useAppSelector((state) => state.settings.params.firstPortalTitleBar);
  const secondPortalTitleBar = useAppSelector((state) => state.settings.params.secondPortalTitleBar);
  const params = useMemo(() => ({ firstPortalTitleBar, secondPortalTitleBar }), [firstPortalTitleBar, secondPortalTitleBar]);
  const wrapper = useRef<HTMLDivElement>(null);
  watchOutsidePress(wrapper, closeModal);

  // The veil follows the popup; opening also brings the catalog's shown states up to date.
  useEffect(() => {
    dispatch(setOverlayType(isOpen ? "bottools" : "none"));
    if (isOpen) dispatch(syncAppsActive());
  }, [isOpen, dispatch]);

  useEffect(() => {
    dispatch(launcher.dropUncreatedDocuments());
  }, [launcher, dispatch]);

  // Files the application was launched with open once the workspace is up; those of later launches as they come.
  useEffect(() => launcher.followOpenedFiles(dispatch), [launcher, dispatch]);

  // At start, and each time a workspace is shown, its remembered windows come back.
  useEffect(() => {
    dispatch(launcher.restoreSavedWindows());
  }, [activeWS, launcher, dispatch]);

  const choose = useCallback(
    (entry: AppEntry) => {
      dispatch(setSelectApp(entry));
      closeModal();
      // What the choice has stored so far must not come back at the next restore.
      void dispatch(launcher.openAppByTitle(entry.name)).then(() => dispatch(launcher.markDealtWith()));
    },
    [dispatch, closeModal, launcher],
  );

  const windows = useMemo(
    () => (isOpen ? foundWindows(workspaceNodes(store.getState()), search, (w) => (w.type === "portal" ? portalTitle(w, params) : shownTitle(w))) : []),
    [isOpen, store, search, workspaces, params],
  );
  const goTo = useCallback(
    (found: FoundWindow) => {
      closeModal();
      goThere(store, scene, { workspace: found.workspace, window: found.id });
    },
    [closeModal, store, scene],
  );

  // A title of the catalog or of a shortcut names one entry only.
  const taken = useCallback(
    (title: string) => openingFor(title, shortcuts) !== undefined || apps.some((entry) => entry.name === title),
    [apps, shortcuts],
  );
  const addShortcut = useCallback(
    (shortcut: AppShortcut) => dispatch(updateParams({ appShortcuts: [...shortcuts, shortcut] })),
    [dispatch, shortcuts],
  );

  return (
    <div ref={wrapper}>
      {isOpen && (
        <LauncherPanel
          apps={listedApps([...apps, ...shortcutEntries(shortcuts)], search)}
          windows={windows}
          onGoTo={goTo}
          search={search}
          onSearch={setSearch}
          onChoose={choose}
          onClose={closeModal}
          taken={taken}
          onAddShortcut={addShortcut}
        />
      )}
      <ToolbarButton icon="Launch" text="Launch" activeState={isOpen} onClick={toggleModal} />
    </div>
  );
}
