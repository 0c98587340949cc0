import { useEffect, useState } from "react";
import { ThreeCircles } from "react-loader-spinner";
import { callHost } from "../../bridge/commands";
import { RootLayout } from "../RootLayout";
import { INITIAL_STATUS, SPLASH_STEPS } from "./splashSteps";

/**
 * The start-up screen. On fixed timers it asks the host to provision the document server and then
 * gives way to the workspace, whatever the commands answer: they may run for many minutes.
 */
export function BootSplash() {
  const [visible, setVisible] = useState(true);
  const [statusText, setStatusText] = useState(INITIAL_STATUS);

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
        <RootLayout />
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
