import { createContext, useContext, useEffect, useState, type ReactNode } from "react";
import type { PerspectiveCamera } from "three";
import type { CameraControls } from "./camera/cameraControls";
import type { WindowId } from "../store/types";

/** A window's outline in the scene as drawn now: title bar and body, at its anchor's depth. */
export interface WindowBox {
  minX: number;
  maxX: number;
  minY: number;
  maxY: number;
  z: number;
}

/** What the keyboard does to one window plane, through the plane's own drag and resize paths. */
export interface PlaneHandle {
  box(): WindowBox | null;
  moveAcross(dx: number, dy: number): void;
  moveDepth(dz: number): void;
  /** Grows the window by `dw` pixels at its right edge and `dh` at its bottom edge (negative shrinks). */
  resize(dw: number, dh: number): void;
}

/**
 * The scene's camera and planes, for the keyboard and the workspace's readable layer, which live
 * outside the scene's canvas. Filled by the scene's components while they exist.
 */
export class SceneHandles {
  camera: { controls: CameraControls; view: PerspectiveCamera } | null = null;
  /** By window id in the active workspace. */
  readonly planes = new Map<WindowId, PlaneHandle>();
  /** Counts changes of `planes`: the readable layer orders windows by where their planes stand. */
  version = 0;
  private readonly listeners = new Set<() => void>();

  setPlane(id: WindowId, handle: PlaneHandle | null): void {
    if (handle) this.planes.set(id, handle);
    else this.planes.delete(id);
    this.version++;
    for (const listener of this.listeners) listener();
  }

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };
}

const SceneHandlesContext = createContext<SceneHandles | null>(null);

export function SceneHandlesProvider({ children }: { children: ReactNode }) {
  const [handles] = useState(() => new SceneHandles());
  return <SceneHandlesContext.Provider value={handles}>{children}</SceneHandlesContext.Provider>;
}

export function useSceneHandles(): SceneHandles {
  const handles = useContext(SceneHandlesContext);
  if (!handles) throw new Error("useSceneHandles must be used within a SceneHandlesProvider");
  return handles;
}

/** Registers a plane's handle under its window's id while the plane exists. */
export function usePlaneHandle(id: WindowId, handle: PlaneHandle): void {
  const handles = useSceneHandles();
  useEffect(() => {
    handles.setPlane(id, handle);
    return () => {
      if (handles.planes.get(id) === handle) handles.setPlane(id, null);
    };
  }, [handles, id, handle]);
}
