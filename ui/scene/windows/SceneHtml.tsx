import type { ReactNode } from "react";
import { Html } from "@react-three/drei";
import type { ThreeEvent } from "@react-three/fiber";
import { Provider, useStore } from "react-redux";

/** drei draws transformed HTML at 1/40 unit per CSS pixel; this brings it to about 480 pixels per unit. */
export const HTML_SCALE = 0.0833;

interface SceneHtmlProps {
  name?: string;
  position: [number, number, number];
  renderOrder: number;
  children: ReactNode;
}

const stopPointerMove = (event: ThreeEvent<PointerEvent>) => event.stopPropagation();

/**
 * HTML laid flat in the window's plane, hidden by 3D objects in front of it. drei renders it in a
 * React root of its own, so the page's one store is handed in again: a second store would
 * silently diverge from the scene's.
 */
export function SceneHtml({ name, position, renderOrder, children }: SceneHtmlProps) {
  const store = useStore();
  return (
    <Html
      name={name}
      position={position}
      renderOrder={renderOrder}
      scale={HTML_SCALE}
      transform
      occlude="blending"
      castShadow
      onPointerMove={stopPointerMove}
    >
      <Provider store={store}>{children}</Provider>
    </Html>
  );
}
