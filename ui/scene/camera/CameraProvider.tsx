import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";

export interface CameraContextValue {
  resetCamera: () => void;
  setResetCamera: (reset: () => void) => void;
}

const CameraContext = createContext<CameraContextValue | null>(null);

const doNothing = () => {};

/** Lets the toolbar's Home button reach the camera that lives inside the scene. */
export function CameraProvider({ children }: { children: ReactNode }) {
  const [resetCamera, setReset] = useState<() => void>(() => doNothing);
  // A state setter would call a function argument as an updater; wrap it so the function is stored.
  const setResetCamera = useCallback((reset: () => void) => setReset(() => reset), []);
  const value = useMemo(() => ({ resetCamera, setResetCamera }), [resetCamera, setResetCamera]);
  return <CameraContext.Provider value={value}>{children}</CameraContext.Provider>;
}

export function useCameraContext(): CameraContextValue {
  const value = useContext(CameraContext);
  if (!value) throw new Error("useCameraContext must be used within a CameraProvider");
  return value;
}
