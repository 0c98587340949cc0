import { useMemo } from "react";
import type { WindowRecord } from "../../store";
import type { PixelSize } from "../../store/windowSizes";
import { useAppSelector } from "../../store/hooks";
import { evenPixels } from "../evenPixels";

export const viewportSize = (): PixelSize => ({ width: window.innerWidth, height: window.innerHeight });

/**
 * The window's content size in CSS pixels as the store holds it, whole and even (see evenPixels).
 * Until its workspace has sized it, in the commit that made its plane, it is laid out like a page.
 */
export function usePlaneSize(record: WindowRecord): PixelSize {
  const stored = useAppSelector((state) => state.windows3d.sizes[record.id]);
  const width = stored?.width;
  const height = stored?.height;
  return useMemo(() => evenPixels(width === undefined || height === undefined ? viewportSize() : { width, height }), [width, height]);
}
