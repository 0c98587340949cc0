import { useEffect } from "react";
import { useAppDispatch, useAppSelector } from "../store/hooks";
import { COLORS } from "../assets/colors";
import { STACKING } from "../stacking";
import { applyStoredTheme } from "./theme/applyStoredTheme";

/** Applies the stored theme when the workspace first appears, and dims the scene while the launcher is open. */
export function ThemedBackground() {
  const dispatch = useAppDispatch();
  const overlayType = useAppSelector((state) => state.main.overlayType);

  useEffect(() => {
    dispatch(applyStoredTheme());
  }, [dispatch]);

  if (overlayType === "none") return null;
  return (
    <div
      data-testid="veil"
      style={{ position: "fixed", inset: 0, background: COLORS.nero, opacity: 0.8, zIndex: STACKING.veil }}
    />
  );
}
