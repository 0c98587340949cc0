import { FadingGrid } from "./FadingGrid";
import { ShadowFloor } from "./ShadowFloor";

/** The shadow floor and the fading grid, shared by the workspace and the portal scenes. */
export function Floor() {
  return (
    <>
      <ShadowFloor />
      <FadingGrid />
    </>
  );
}
