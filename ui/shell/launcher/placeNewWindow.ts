import { findRemembered } from "../../store";
import type { SceneHandles } from "../../scene/sceneHandles";
import { defaultDepth } from "../../scene/windows/effects/defaultLocation";
import { newWindowPlace } from "../../scene/windows/effects/newWindowPlace";
import { viewportSize } from "../../scene/windows/usePlaneSize";
import { viewAboveToolbar } from "../toolbar/viewAboveToolbar";
import type { NewWindowPlacer } from "./launcher";

/**
 * Places a window the user opens in the workspace on display where the camera shows room for it, at
 * the depth the Default Window Location gives that workspace. A window opened a moment earlier is
 * not drawn yet: it stands where its remembered record is about to put it.
 */
export function placeInView(scene: SceneHandles): NewWindowPlacer {
  return (state, workspace, id) => {
    const camera = scene.camera;
    if (!camera || workspace !== state.windows3d.activeWS) return null;
    const { sizes, unitScale } = state.windows3d;
    const { planeDatas, defaultWinPosition } = state.settings.params;
    return newWindowPlace({
      windows: state.windows3d.workspaces[workspace].windows.filter((w) => w.id !== id),
      placeOf: (w) => (w.id in sizes ? w.position : (findRemembered(planeDatas, w)?.position ?? w.position)),
      sizes,
      unitScale,
      newSize: viewportSize(),
      view: { camera: camera.view.position, fov: camera.view.fov, aspect: camera.view.aspect, coveredBelow: viewAboveToolbar().coveredBelow },
      depth: defaultDepth(workspace, defaultWinPosition),
      bounds: state.navigation,
    });
  };
}
