import type { ReactElement } from "react";
import { setActiveTab } from "../store";
import { useAppDispatch, useAppSelector } from "../store/hooks";
import { COLORS } from "../assets/colors";
import { ConfigTab } from "./config/ConfigTab";
import { InvertGestureEditor } from "./editors/InvertGestureEditor";
import { StickyWindowsEditor } from "./editors/StickyWindowsEditor";
import { pillButton } from "./editors/styles";
import { ValueEditor } from "./editors/ValueEditor";
import { VALUE_EDITORS } from "./editors/valueRows";
import { WindowPeekEditor } from "./editors/WindowPeekEditor";
import "./settingsPanel.css";

/** The editors that are not plain value rows; "Walls" and "Camera" have none. */
const OTHER_EDITORS: Readonly<Record<string, () => ReactElement>> = {
  StickyWindows: StickyWindowsEditor,
  InvertGestureSettings: InvertGestureEditor,
  WindowPeekSettings: WindowPeekEditor,
  Config: ConfigTab,
};

function Editor({ tab }: { tab: string }) {
  const spec = Object.hasOwn(VALUE_EDITORS, tab) ? VALUE_EDITORS[tab] : undefined;
  if (spec) return <ValueEditor spec={spec} />;
  const Other = Object.hasOwn(OTHER_EDITORS, tab) ? OTHER_EDITORS[tab] : undefined;
  return Other ? <Other /> : null;
}

/** The Dev Settings window's body: a tab per group of parameters and the editor of the active one. */
export function SettingsPanel() {
  const dispatch = useAppDispatch();
  const activeTab = useAppSelector((state) => state.settings.activeTab);
  const tabs = useAppSelector((state) => state.settings.tabs);
  return (
    <div
      className="unselectable font-body"
      style={{
        width: "100%",
        height: "100%",
        display: "flex",
        flexDirection: "column",
        background: COLORS.smoke,
        borderRadius: "0 0 16px 16px",
        overflow: "hidden",
      }}
    >
      <header style={{ background: "#FFFFFF", padding: "8px 24px" }}>
        <div style={{ fontSize: 20, fontWeight: 600, lineHeight: "28px", color: "#3A3D41" }}>Settings</div>
        <div style={{ fontSize: 12, lineHeight: "16px", color: COLORS.gray }}>Lorem Ipsum dolor sit amet</div>
      </header>
      <div role="tablist" aria-label="Settings" style={{ display: "flex", flexWrap: "wrap", gap: 8, margin: "0 0 40px", padding: "16px 24px 0" }}>
        {tabs.map((tab) => (
          <button
            key={tab}
            type="button"
            role="tab"
            aria-selected={tab === activeTab}
            onClick={() => dispatch(setActiveTab(tab))}
            style={pillButton(tab === activeTab, 144, 36, 40)}
          >
            {tab}
          </button>
        ))}
      </div>
      <div role="tabpanel" aria-label={activeTab} style={{ flex: 1, overflow: "auto", padding: "0 24px 24px" }}>
        {/* Keyed by tab: a new editor, with a fresh copy of its values, each time a tab is chosen. */}
        <Editor key={activeTab} tab={activeTab} />
      </div>
    </div>
  );
}
