import { useEffect, useLayoutEffect, useMemo, useRef, type ReactNode } from "react";
import { createPortal } from "@react-three/fiber";
import { Scene, type Mesh } from "three";
import { usePortalDraws } from "./PortalLayer";
import { RoundedRectGeometry } from "./RoundedRectGeometry";
import { screenSpaceMaterial } from "./screenSpaceMaterial";

const noRaycast = () => {};

interface PortalViewProps {
  width: number;
  height: number;
  radius: number;
  renderOrder: number;
  /** Contents of the portal scene, placed relative to the view's centre. */
  children: ReactNode;
}

/**
 * The opening of a portal: a second scene drawn from the main camera into an image of the canvas's
 * pixel size (shared by all portals, see `PortalDraws`), shown in screen space by a rounded
 * rectangle. Drawn only while on screen.
 */
export function PortalView({ width, height, radius, renderOrder, children }: PortalViewProps) {
  const draws = usePortalDraws();
  const meshRef = useRef<Mesh>(null);
  const portalScene = useMemo(() => new Scene(), []);
  // The shared image is put in before each draw that shows this view.
  const material = useMemo(() => screenSpaceMaterial(null), []);
  useEffect(() => () => material.dispose(), [material]);
  useLayoutEffect(() => {
    const view = meshRef.current;
    if (!view) return;
    return draws.add({ view, scene: portalScene, material });
  }, [draws, portalScene, material]);

  return (
    <>
      <mesh ref={meshRef} castShadow renderOrder={renderOrder} material={material} raycast={noRaycast}>
        <RoundedRectGeometry width={width} height={height} radius={radius} />
      </mesh>
      {createPortal(children, portalScene)}
    </>
  );
}
