import { useEffect, useState } from "react";
import { ThreeCircles } from "react-loader-spinner";
import { callHost } from "../../bridge/commands";
import { lazyPart } from "../../lazyPart";
import { INITIAL_STATUS, SPLASH_STEPS } from "./splashSteps";

// The workspace (the scene, the toolbar, the notices) is a chunk of its own: the splash, all the first
// frame shows, needs little of the page's code, so the page loads without parsing the scene's. The chunk is
// fetched once the page has loaded, long before the splash gives way.
const loadWorkspace = () => import("../RootLayout").then((module) => module.RootLayout);
const Workspace = lazyPart("The workspace", loadWorkspace);

function afterPageLoad(run: () => void): () => void {
  if (document.readyState === "complete") {
    run();
    return () => {};
  }
  window.addEventListener("load", run, { once: true });
  return () => window.removeEventListener("load", run);
}

/**
 * The start-up screen. On fixed timers it asks the host to provision the document server and then
 * gives way to the workspace, whatever the commands answer: they may run for many minutes.
 */
export function BootSplash() {
  const [visible, setVisible] = useState(true);
  const [statusText, setStatusText] = useState(INITIAL_STATUS);

  // Only fetched here: a chunk that cannot be loaded is reported where the workspace is drawn.
  useEffect(() => afterPageLoad(() => void loadWorkspace().catch(() => {})), []);

  useEffect(() => {
    const timers = SPLASH_STEPS.map(({ delayMs, status, command }) =>
      setTimeout(() => {
        if (status === null) {
          setVisible(false);
          return;
        }
        setStatusText(status);
        if (command) callHost(command).catch((error: unknown) => console.error(`${command} failed:`, error));
      }, delayMs),
    );
    return () => timers.forEach(clearTimeout);
  }, []);

  if (!visible) {
    return (
      <div className="Tessary_app">
        <Workspace />
      </div>
    );
  }
  return (
    <div
      style={{
        background: "#FFFFFF",
        minHeight: "100vh",
        display: "flex",
        flexDirection: "column",
        alignItems: "center",
        justifyContent: "center",
      }}
    >
      <h1 style={{ fontSize: 48, fontWeight: 600, marginBottom: 80 }}>TESSARY-APP</h1>
      <ThreeCircles height={80} width={80} color="#0B9DED" ariaLabel="Loading" />
      <h2 style={{ marginTop: 25, fontSize: "inherit", fontWeight: "inherit" }}>{statusText}</h2>
    </div>
  );
}
