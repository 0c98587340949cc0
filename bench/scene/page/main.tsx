// The benchmark's page: the real scene with a chosen number of windows in the active workspace
// (?windows=N, of which ?portals=P are extra portals), or an empty canvas of the same size and settings
// (?empty) to compare frame times; or ?overview=W&windows=N, W workspaces of N windows each linked by
// portals, with the toolbar's Overview button.
import { createRoot } from "react-dom/client";
import { Provider } from "react-redux";
import { Canvas } from "@react-three/fiber";
import "../../../ui/assets/style.css";
import { createAppStore, setWindows, snapshotOf, snapshotRestored } from "../../../ui/store";
import { OverviewButton } from "../../../ui/overview/OverviewButton";
import { benchWorkspaces } from "./benchWorkspaces";
import { CameraProvider } from "../../../ui/scene/camera/CameraProvider";
import { SceneCanvas } from "../../../ui/scene/SceneCanvas";
import { SceneHandlesProvider } from "../../../ui/scene/sceneHandles";
import { benchWindows } from "./benchWindows";
import { countPageListeners } from "./pageListeners";

window.__TESSARY_TEST__ = true;
window.__TESSARY_BENCH__ = true;
countPageListeners();

const query = new URLSearchParams(location.search);
const memory = new Map<string, string>();
const store = createAppStore({ getItem: (k) => memory.get(k) ?? null, setItem: (k, v) => void memory.set(k, v) });
if (query.has("overview")) {
  const snapshot = snapshotOf(store.getState());
  const workspaces = benchWorkspaces(Number(query.get("overview")), Number(query.get("windows") ?? 16));
  store.dispatch(snapshotRestored({ ...snapshot, windows3d: { ...snapshot.windows3d, workspaces } }));
} else {
  store.dispatch(setWindows(benchWindows(Number(query.get("windows") ?? 4), Number(query.get("portals") ?? 0))));
}

createRoot(document.getElementById("root")!).render(
  query.has("empty") ? (
    <div style={{ position: "absolute", inset: 0 }}>
      <Canvas gl={{ alpha: true, antialias: true, powerPreference: "high-performance" }} dpr={[1, 2]} flat />
    </div>
  ) : (
    <Provider store={store}>
      <CameraProvider>
        <SceneHandlesProvider>
          <SceneCanvas />
          {query.has("overview") && <OverviewButton />}
        </SceneHandlesProvider>
      </CameraProvider>
    </Provider>
  ),
);
