import { createContext, useContext, useEffect, useMemo, type ReactNode } from "react";
import { useFrameStep } from "../frame/FrameDriver";
import { PortalDraws } from "./portalDraws";

/** Portal scenes are drawn after every other per-frame step and before the main draw, which shows them. */
const PORTAL_DRAW_ORDER = Number.MAX_SAFE_INTEGER;

const PortalDrawsContext = createContext<PortalDraws | null>(null);

/** Owns the drawing of every portal view in the scene below it, and their shared image. */
export function PortalLayer({ children }: { children: ReactNode }) {
  const draws = useMemo(() => new PortalDraws(), []);
  useEffect(() => () => draws.dispose(), [draws]);
  useFrameStep("root", PORTAL_DRAW_ORDER, ({ gl, camera }) => {
    draws.draw(gl, camera);
    return false;
  });
  return <PortalDrawsContext.Provider value={draws}>{children}</PortalDrawsContext.Provider>;
}

export function usePortalDraws(): PortalDraws {
  const draws = useContext(PortalDrawsContext);
  if (!draws) throw new Error("usePortalDraws must be used within a PortalLayer");
  return draws;
}
