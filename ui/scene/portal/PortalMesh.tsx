import type { ThreeEvent } from "@react-three/fiber";
import { PortalScene } from "./PortalScene";
import { PortalView } from "./PortalView";
import { RoundedRectGeometry } from "./RoundedRectGeometry";

const CORNER_RADIUS = 0.05;
const INACTIVE_BORDER = "#ffffff";

export interface PortalMeshProps {
  name: string;
  width: number;
  height: number;
  isActive: boolean;
  borderColor: string;
  position: [number, number, number];
  renderOrder: number;
}

const stopPointerMove = (event: ThreeEvent<PointerEvent>) => event.stopPropagation();

/** The frame and view of a portal window: border ring, white mat, and the live view, back to front. */
export function PortalMesh({ name, width, height, isActive, borderColor, position, renderOrder }: PortalMeshProps) {
  return (
    <group position={position} onPointerMove={stopPointerMove}>
      <mesh position={[0, 0, -0.01]} renderOrder={renderOrder} castShadow>
        <RoundedRectGeometry width={width} height={height} radius={CORNER_RADIUS} />
        <meshBasicMaterial color={isActive ? borderColor : INACTIVE_BORDER} />
      </mesh>
      <mesh position={[0, 0, -0.005]} renderOrder={renderOrder} castShadow>
        <RoundedRectGeometry width={width - 0.025} height={height - 0.025} radius={CORNER_RADIUS} />
        <meshBasicMaterial color="#ffffff" />
      </mesh>
      <PortalView width={width - 0.1} height={height - 0.1} radius={CORNER_RADIUS} renderOrder={renderOrder}>
        <PortalScene name={name} />
      </PortalView>
    </group>
  );
}
