import { CameraProvider } from "../scene/camera/CameraProvider";
import { SceneCanvas } from "../scene/SceneCanvas";
import { Notices } from "../notice/Notices";
import { SceneHandlesProvider } from "../scene/sceneHandles";
import { WorkspaceAccess } from "./workspace/WorkspaceAccess";
import { ThemedBackground } from "./ThemedBackground";
import { Toolbar } from "./toolbar/Toolbar";

/**
 * The workspace: the scene filling the window, the bottom toolbar, the themed background with its veil, and
 * the notices over them. `onFirstFrame` hears when the scene has drawn for the first time. While the boot
 * splash still covers the workspace (`covered`) no notice is shown: its time to be read would run unseen.
 */
export function RootLayout({ onFirstFrame, covered = false }: { onFirstFrame?: () => void; covered?: boolean }) {
  return (
    <>
      <CameraProvider>
        <SceneHandlesProvider>
          <SceneCanvas onFirstFrame={onFirstFrame} />
          {/* Right before the toolbar: Tab goes on from the last window to the toolbar, and back. */}
          <WorkspaceAccess />
          <Toolbar />
        </SceneHandlesProvider>
      </CameraProvider>
      <ThemedBackground />
      {!covered && <Notices />}
    </>
  );
}
