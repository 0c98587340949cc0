import { snapshotOf, workspaceReset } from "../../store";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { useCameraContext } from "../../scene/camera/CameraProvider";
import { ToolbarButton } from "./ToolbarButton";

/** Back to the start: every slice but the stored settings, and the camera; one undo step. */
export function HomeButton() {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  const { goHome } = useCameraContext();
  const home = () => {
    // Taken before the camera saves where it stands, so that undo puts that slot back too.
    const before = snapshotOf(store.getState());
    goHome(() => dispatch(workspaceReset(before)));
  };
  return <ToolbarButton icon="Home" text="Home" onClick={home} />;
}
