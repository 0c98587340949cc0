import { CameraProvider } from "../scene/camera/CameraProvider";
import { SceneCanvas } from "../scene/SceneCanvas";
import { Notices } from "../notice/Notices";
import { ThemedBackground } from "./ThemedBackground";
import { Toolbar } from "./toolbar/Toolbar";

/**
 * The workspace: the scene filling the window, the bottom toolbar, the themed background with its veil, and
 * the notices over them.
 */
export function RootLayout() {
  return (
    <>
      <CameraProvider>
        <SceneCanvas />
        <Toolbar />
      </CameraProvider>
      <ThemedBackground />
      <Notices />
    </>
  );
}
