import { useAppDispatch, useAppSelector } from "../../store/hooks";
import { COLORS } from "../../assets/colors";
import { STACKING } from "../../stacking";
import { AppLauncher } from "../launcher/AppLauncher";
import { DarkModeButton } from "./DarkModeButton";
import { HomeButton } from "./HomeButton";
import { ToolbarButton } from "./ToolbarButton";
import { toggleDevSettings } from "./toggleDevSettings";
import { ThemeMenuButton } from "../theme/ThemeMenuButton";
import { UpdateCheckButton } from "../update/UpdateCheckButton";
import { ProvisioningStatus } from "../../provisioning/ProvisioningStatus";
import { ShortcutsButton } from "../keyboard/ShortcutSheet";
import { OverviewButton } from "../../overview/OverviewButton";
import "./toolbar.css";

/**
 * The bar of buttons centred near the bottom edge. No transform on the way up from the buttons:
 * their popups hold layers fixed to the whole window, and a transformed ancestor would bind them.
 */
export function Toolbar() {
  const dispatch = useAppDispatch();
  const overlayType = useAppSelector((state) => state.main.overlayType);
  const isDevModeActive = useAppSelector((state) => state.windows3d.isDevModeActive);
  return (
    <div
      style={{
        position: "fixed",
        left: 0,
        right: 0,
        bottom: 24,
        display: "flex",
        justifyContent: "center",
        pointerEvents: "none",
        zIndex: overlayType === "bottools" ? STACKING.toolbarOverVeil : STACKING.toolbar,
      }}
    >
      <div
        role="toolbar"
        aria-label="Toolbar"
        className="unselectable toolbar-bar"
        style={{
          position: "relative",
          zIndex: STACKING.toolbarBar,
          pointerEvents: "auto",
          display: "flex",
          flexWrap: "wrap",
          justifyContent: "center",
          alignItems: "center",
          maxWidth: "calc(100% - 16px)",
          boxSizing: "border-box",
          gap: "var(--toolbar-gap)",
          padding: 8,
          background: "#FFFFFF",
          border: `1px solid ${COLORS.lightblue}`,
          borderRadius: 8,
        }}
      >
        <DarkModeButton />
        <ThemeMenuButton />
        <UpdateCheckButton />
        <HomeButton />
        <AppLauncher />
        <OverviewButton />
        <ShortcutsButton />
        {isDevModeActive && <ToolbarButton icon="Moon" text="DevMod" onClick={() => dispatch(toggleDevSettings())} />}
        <ProvisioningStatus />
      </div>
    </div>
  );
}
