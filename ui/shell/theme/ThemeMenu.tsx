import { useEffect, useState, type ReactNode } from "react";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { COLORS } from "../../assets/colors";
import { STACKING } from "../../stacking";
import { ColorRow } from "./ColorRow";
import { menuBox, menuLabel } from "./menuStyles";
import { chooseTheme, storeCustomChoice } from "./themeThunks";

/** The menu above the Theme button. Opening it applies the stored theme again, which shows nothing new. */
export function ThemeMenu() {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  const [selected, setSelected] = useState(() => store.getState().settings.params.theme);
  const [customOpen, setCustomOpen] = useState(false);

  useEffect(() => {
    dispatch(chooseTheme(selected));
  }, [selected, dispatch]);

  const clickCustom = () => {
    setSelected("custom");
    dispatch(storeCustomChoice());
    setCustomOpen((open) => !open);
  };
  const clickFixed = (theme: "light" | "dark") => {
    // Choosing the theme already selected applies it again all the same.
    if (theme === selected) dispatch(chooseTheme(theme));
    setSelected(theme);
    setCustomOpen(false);
  };

  return (
    <div
      role="menu"
      aria-label="Theme"
      style={{
        ...menuBox,
        position: "absolute",
        left: 0,
        bottom: "calc(100% + 16px)",
        zIndex: STACKING.toolbarPopup,
      }}
    >
      <MenuRow onClick={clickCustom} label="Custom">
        {customOpen && (
          <div
            style={{
              ...menuBox,
              position: "absolute",
              top: 0,
              left: "calc(100% + 8px)",
              padding: 8,
              display: "flex",
              flexDirection: "column",
              gap: 8,
            }}
          >
            <ColorRow member="top" label="Top color" />
            <ColorRow member="bot" label="Bottom color" />
          </div>
        )}
      </MenuRow>
      <MenuRow onClick={() => clickFixed("light")} label="Light" />
      <MenuRow onClick={() => clickFixed("dark")} label="Dark" />
    </div>
  );
}

function MenuRow({ label, onClick, children }: { label: string; onClick: () => void; children?: ReactNode }) {
  const [hovered, setHovered] = useState(false);
  return (
    <div style={{ position: "relative" }}>
      <div
        role="menuitem"
        onMouseEnter={() => setHovered(true)}
        onMouseLeave={() => setHovered(false)}
        tabIndex={0}
        onClick={onClick}
        onKeyDown={(event) => (event.key === "Enter" || event.key === " ") && onClick()}
        style={{
          ...menuLabel,
          padding: "8px 16px",
          borderRadius: 8,
          cursor: "pointer",
          background: hovered ? COLORS.aliceBlue : "transparent",
        }}
      >
        {label}
      </div>
      {children}
    </div>
  );
}
