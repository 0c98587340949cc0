import { useSelector } from "react-redux";

interface ActiveWorkspaceState {
  windows3d: { activeWS: number };
}

/** The scene group of the active workspace; its window planes are added as the windows module grows. */
export function WindowsRoot() {
  const activeWS = useSelector((state: ActiveWorkspaceState) => state.windows3d.activeWS);
  return <group name={`windowsRoot${activeWS}`} />;
}
