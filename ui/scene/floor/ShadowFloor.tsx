/** A flat floor that shows only the shadows falling on it; transparent everywhere else. */
export function ShadowFloor() {
  return (
    <mesh rotation={[-Math.PI / 2, 0, 0]} position={[0, -0.5, 0]} receiveShadow>
      <planeGeometry args={[100, 100]} />
      <shadowMaterial color="#000000" opacity={0.4} transparent />
    </mesh>
  );
}
