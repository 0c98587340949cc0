import { useLayoutEffect, useMemo } from "react";
import { useThree } from "@react-three/fiber";
import { Color } from "three";
import { useAppSelector } from "../../store/hooks";
import { useRequestFrame } from "../frame/FrameDriver";
import { Floor } from "../floor/Floor";
import { blurTexture } from "./blurTexture";
import { portalBackground, previewPlanes, previewShiftY } from "./portalScene";
import { RoundedRectGeometry } from "./RoundedRectGeometry";

/** Every portal shows the workspace at index 1, whichever workspace it leads to. */
const PREVIEWED_WORKSPACE = 1;
const CORNER_RADIUS = 0.05;

/** Portals the workspace creates are named "ws"; only they show a preview. */
const PREVIEW_PORTAL_NAME = "ws";

/** What a portal shows inside: the theme's colour and, for workspace portals, a blurred preview. */
export function PortalScene({ name }: { name: string }) {
  const theme = useAppSelector((s) => s.main.theme);
  const customTop = useAppSelector((s) => s.main.customThemeBG.top);
  const scene = useThree((s) => s.scene);
  const requestFrame = useRequestFrame();
  // createPortal gives this subtree the portal scene as its own `scene`. The scene renders this after
  // the frame the theme's change asked for has been drawn, so the new colour asks for one of its own.
  useLayoutEffect(() => {
    scene.background = new Color(portalBackground(theme, customTop));
    requestFrame();
  }, [scene, theme, customTop, requestFrame]);

  if (name !== PREVIEW_PORTAL_NAME) return null;
  return <PortalPreview />;
}

function PortalPreview() {
  const windows = useAppSelector((s) => s.windows3d.workspaces[PREVIEWED_WORKSPACE]?.windows);
  const activeWS = useAppSelector((s) => s.windows3d.activeWS);
  const planes = useMemo(() => previewPlanes(windows ?? []), [windows]);
  return (
    <group position={[0, previewShiftY(activeWS), 0]}>
      {planes.map((p) => (
        <mesh key={p.id} position={p.centre} scale={p.scale} castShadow>
          <RoundedRectGeometry width={p.width} height={p.height} radius={CORNER_RADIUS} />
          <meshBasicMaterial color="#ffffff" map={blurTexture} transparent opacity={0.9} />
        </mesh>
      ))}
      <Floor />
    </group>
  );
}
