import { CameraProvider } from "../scene/camera/CameraProvider";
import { SceneCanvas } from "../scene/SceneCanvas";
import { ThemedBackground } from "./ThemedBackground";
import { Toolbar } from "./toolbar/Toolbar";

/** The workspace: the scene filling the window, the bottom toolbar, and the themed background with its veil. */
export function RootLayout() {
  return (
    <>
      <CameraProvider>
        <SceneCanvas />
        <Toolbar />
      </CameraProvider>
      <ThemedBackground />
    </>
  );
}
