import { useCallback, useEffect, useReducer, useState, useSyncExternalStore } from "react";
import { lazyPart } from "../../lazyPart";
import { provisioningWatch } from "../../provisioning/provisioningWatch";
import { STACKING } from "../../stacking";
import { SPLASH_LONGEST_MS, SPLASH_TEXTS, splashStage } from "./splashSteps";
import { Spinner } from "./Spinner";

// The workspace (the scene, the toolbar, the notices) is a chunk of its own: the splash, all the first
// frame shows, needs little of the page's code, so the page loads without parsing the scene's.
const Workspace = lazyPart(
  "The workspace",
  () => import("../RootLayout").then((module) => module.RootLayout),
);

function afterPageLoad(run: () => void): () => void {
  if (document.readyState === "complete") {
    run();
    return () => {};
  }
  window.addEventListener("load", run, { once: true });
  return () => window.removeEventListener("load", run);
}

/** Runs `run` once the page has been painted as it stands now. */
function afterNextPaint(run: () => void): () => void {
  let frame = requestAnimationFrame(() => {
    frame = requestAnimationFrame(run);
  });
  return () => cancelAnimationFrame(frame);
}

/**
 * The start-up screen. Once the page has loaded it mounts the workspace behind itself; its status line
 * follows the document server's set-up (started with the page) as the host reports it. It gives way as soon
 * as the workspace has drawn its first frame and its own first line has been seen; provisioning goes on
 * behind the workspace, whose toolbar shows how far it has come.
 */
export function BootSplash() {
  const [loaded, setLoaded] = useState(false);
  const [painted, setPainted] = useState(false);
  const [drawn, setDrawn] = useState(false);
  const [overdue, setOverdue] = useState(false);
  const provisioning = useSyncExternalStore(provisioningWatch.subscribe, provisioningWatch.current);
  // Never back: a failure after a stage leaves the line where the work got to.
  const [stage, reach] = useReducer((furthest: number, next: number) => Math.max(furthest, next), 0);
  useEffect(() => reach(splashStage(provisioning)), [provisioning]);

  useEffect(() => afterPageLoad(() => setLoaded(true)), []);
  useEffect(() => afterNextPaint(() => setPainted(true)), []);
  useEffect(() => {
    const timer = setTimeout(() => setOverdue(true), SPLASH_LONGEST_MS);
    return () => clearTimeout(timer);
  }, []);
  const workspaceDrawn = useCallback(() => setDrawn(true), []);

  const visible = !overdue && !(drawn && painted);
  return (
    <>
      {loaded && (
        <div className="Tessary_app">
          <Workspace onFirstFrame={workspaceDrawn} covered={visible} />
        </div>
      )}
      {visible && (
        <div
          data-boot-splash=""
          style={{
            position: "fixed",
            inset: 0,
            zIndex: STACKING.splash,
            background: "#FFFFFF",
            display: "flex",
            flexDirection: "column",
            alignItems: "center",
            justifyContent: "center",
          }}
        >
          <h1 style={{ fontSize: 48, fontWeight: 600, marginBottom: 80 }}>TESSARY-APP</h1>
          <Spinner label="Loading" />
          <h2 style={{ marginTop: 25, fontSize: "inherit", fontWeight: "inherit" }}>{SPLASH_TEXTS[stage]}</h2>
        </div>
      )}
    </>
  );
}
