import { useEffect, useState, type ReactNode } from "react";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { COLORS } from "../../assets/colors";
import { STACKING } from "../../stacking";
import { ColorRow } from "./ColorRow";
import { Menu } from "./Menu";
import { menuLabel } from "./menuStyles";
import { chooseTheme, storeCustomChoice } from "./themeThunks";

/** The menu above the Theme button. Opening it applies the stored theme again, which shows nothing new. */
export function ThemeMenu({ onClose }: { onClose: () => void }) {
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
    <Menu label="Theme" onClose={onClose} style={{ left: 0, bottom: "calc(100% + 16px)", zIndex: STACKING.toolbarPopup }}>
      <MenuRow onClick={clickCustom} label="Custom" expanded={customOpen}>
        {customOpen && <CustomColorsMenu onClose={() => setCustomOpen(false)} />}
      </MenuRow>
      <MenuRow onClick={() => clickFixed("light")} label="Light" />
      <MenuRow onClick={() => clickFixed("dark")} label="Dark" />
    </Menu>
  );
}

/** The two colour rows, to the right of the "Custom" row. */
function CustomColorsMenu({ onClose }: { onClose: () => void }) {
  return (
    <Menu
      label="Custom colors"
      onClose={onClose}
      style={{ top: 0, left: "calc(100% + 8px)", padding: 8, display: "flex", flexDirection: "column", gap: 8 }}
    >
      <ColorRow member="top" label="Top color" />
      <ColorRow member="bot" label="Bottom color" />
    </Menu>
  );
}

interface MenuRowProps {
  label: string;
  onClick: () => void;
  /** Whether the submenu of this row is open; absent for a row without one. */
  expanded?: boolean;
  children?: ReactNode;
}

function MenuRow({ label, onClick, expanded, children }: MenuRowProps) {
  const [hovered, setHovered] = useState(false);
  return (
    <div style={{ position: "relative" }}>
      <div
        role="menuitem"
        aria-haspopup={expanded === undefined ? undefined : "menu"}
        aria-expanded={expanded}
        onMouseEnter={() => setHovered(true)}
        onMouseLeave={() => setHovered(false)}
        tabIndex={0}
        onClick={onClick}
        onKeyDown={(event) => {
          if (event.key !== "Enter" && event.key !== " ") return;
          event.preventDefault();
          onClick();
        }}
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
