import { useEffect, useMemo } from "react";
import { roundedRectGeometry } from "./roundedRect";

/** Attaches a rounded-rectangle geometry to the parent mesh, rebuilt only when its size changes. */
export function RoundedRectGeometry({ width, height, radius }: { width: number; height: number; radius: number }) {
  const geometry = useMemo(() => roundedRectGeometry(width, height, radius), [width, height, radius]);
  useEffect(() => () => geometry.dispose(), [geometry]);
  return <primitive object={geometry} attach="geometry" />;
}
