import { Grid } from "@react-three/drei";

/**
 * An unbounded grid fixed in the world, just above the shadow floor so the two never fight for
 * depth; it fades out 25 units from the point of the floor below the camera.
 */
export function FadingGrid() {
  return (
    <Grid
      position={[0, -0.49, 0]}
      infiniteGrid
      followCamera={false}
      cellSize={0.6}
      cellThickness={1}
      cellColor="#ffffff"
      sectionSize={330}
      sectionThickness={0.1}
      sectionColor="#ffffff"
      fadeDistance={25}
      fadeStrength={1}
    />
  );
}
