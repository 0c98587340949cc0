import { resetMain, resetNavigation, resetTimeline, resetWindows } from "../../store";
import { useAppDispatch } from "../../store/hooks";
import { useCameraContext } from "../../scene/camera/CameraProvider";
import { ToolbarButton } from "./ToolbarButton";

/** Back to the start: every slice but the stored settings, and the camera. */
export function HomeButton() {
  const dispatch = useAppDispatch();
  const { goHome } = useCameraContext();
  const resetStore = () => {
    dispatch(resetMain());
    dispatch(resetTimeline());
    dispatch(resetWindows());
    dispatch(resetNavigation());
  };
  return <ToolbarButton icon="Home" text="Home" onClick={() => goHome(resetStore)} />;
}
