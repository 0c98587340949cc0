import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";

/** Resets the store through `resetStore` and puts the camera back at the start. */
export type GoHome = (resetStore: () => void) => void;

export interface CameraContextValue {
  goHome: GoHome;
  setGoHome: (goHome: GoHome) => void;
}

const CameraContext = createContext<CameraContextValue | null>(null);

// Before the scene exists there is no camera to place, but the store is still reset.
const resetOnly: GoHome = (resetStore) => resetStore();

/** Lets the toolbar's Home button reach the camera that lives inside the scene. */
export function CameraProvider({ children }: { children: ReactNode }) {
  const [goHome, setHome] = useState<GoHome>(() => resetOnly);
  // A state setter would call a function argument as an updater; wrap it so the function is stored.
  const setGoHome = useCallback((next: GoHome) => setHome(() => next), []);
  const value = useMemo(() => ({ goHome, setGoHome }), [goHome, setGoHome]);
  return <CameraContext.Provider value={value}>{children}</CameraContext.Provider>;
}

export function useCameraContext(): CameraContextValue {
  const value = useContext(CameraContext);
  if (!value) throw new Error("useCameraContext must be used within a CameraProvider");
  return value;
}
