import type { CSSProperties, MouseEvent } from "react";
import type { AppEntry } from "../../store";
import { Icon } from "../../icons/Icon";
import { COLORS, CONTROL_FONT } from "../../assets/colors";
import { STACKING } from "../../stacking";

export interface LauncherPanelProps {
  apps: readonly AppEntry[];
  search: string;
  onSearch: (text: string) => void;
  onChoose: (entry: AppEntry) => void;
  onClose: () => void;
}

const TOOLBAR_BORDER = 1;
const GAP_ABOVE_TOOLBAR = 16;

const label = (fontSize: number, fontWeight: number): CSSProperties => ({
  fontFamily: CONTROL_FONT,
  fontSize,
  fontWeight,
  color: COLORS.gray,
});

/**
 * The launcher's popup: header, search box, the listed catalog entries and the shortcut button.
 * Placed against the toolbar bar, which is its positioned ancestor: left edges aligned, 16 px above it.
 */
export function LauncherPanel({ apps, search, onSearch, onChoose, onClose }: LauncherPanelProps) {
  return (
    <div
      role="dialog"
      aria-label="Launch Apps"
      style={{
        position: "absolute",
        left: -TOOLBAR_BORDER,
        bottom: `calc(100% + ${TOOLBAR_BORDER + GAP_ABOVE_TOOLBAR}px)`,
        zIndex: STACKING.toolbarPopup,
        width: 344,
        boxSizing: "border-box",
        padding: 16,
        background: "#FFFFFF",
        border: `2px solid ${COLORS.lightblue}`,
        borderRadius: 8,
        display: "flex",
        flexDirection: "column",
        gap: 16,
      }}
    >
      <div style={{ display: "flex", alignItems: "center" }}>
        <Icon icon="Launch" size={24} color="#72777C" />
        <span style={{ ...label(12, 500), marginLeft: 8 }}>Launch Apps</span>
        <button
          type="button"
          onClick={onClose}
          style={{ marginLeft: "auto", padding: 0, border: "none", background: "none", cursor: "pointer" }}
        >
          <Icon icon="Minus" size={24} />
        </button>
      </div>

      <label style={{ display: "flex", alignItems: "center", borderRadius: 8, padding: "8px 16px", background: "none" }}>
        <Icon icon="Search" size={16} />
        <input
          type="text"
          placeholder="Search apps"
          value={search}
          onChange={(event) => onSearch(event.target.value)}
          style={{ ...label(12, 500), width: "100%", padding: 8, background: "transparent", border: "none", outline: "none" }}
        />
      </label>

      <ul
        aria-label="Apps"
        style={{ listStyle: "none", margin: 0, padding: 0, maxHeight: 240, overflowY: "auto", display: "flex", flexDirection: "column", gap: 16 }}
      >
        {apps.map((entry) => (
          <li
            key={entry.id}
            onClick={(event: MouseEvent) => {
              event.stopPropagation();
              onChoose(entry);
            }}
            style={{ display: "flex", alignItems: "center", cursor: "pointer" }}
          >
            <Icon icon={entry.icon} size={24} />
            <span style={{ ...label(14, 600), marginLeft: 8 }}>{entry.name}</span>
          </li>
        ))}
      </ul>

      {/* A shortcut of one's own is not offered yet; the button is there for it. */}
      <button
        type="button"
        style={{
          width: "100%",
          height: 48,
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
          border: "none",
          borderRadius: 8,
          background: COLORS.blueAlice,
          cursor: "pointer",
        }}
      >
        <Icon icon="Add" size={24} style={{ marginRight: 8 }} />
        <span style={label(12, 500)}>Add new app shortcut</span>
      </button>
    </div>
  );
}
