import { useLayoutEffect, useRef } from "react";
import type { DirectionalLight } from "three";

/** The one shadow-casting light: from above and slightly in front, aimed at the origin. */
export function ShadowLight() {
  const light = useRef<DirectionalLight>(null);
  // The shadow camera's bounds are set as plain fields; its projection must be rebuilt from them.
  useLayoutEffect(() => light.current?.shadow.camera.updateProjectionMatrix(), []);
  return (
    <directionalLight
      ref={light}
      castShadow
      position={[0, 10, 1]}
      intensity={1.5}
      shadow-mapSize={[1024, 1024]}
      shadow-camera-left={-20}
      shadow-camera-right={20}
      shadow-camera-top={-20}
      shadow-camera-bottom={20}
      shadow-camera-near={0.1}
      shadow-camera-far={50}
    />
  );
}
