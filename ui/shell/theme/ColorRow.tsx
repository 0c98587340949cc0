import { useEffect, useRef, useState } from "react";
import { HexColorPicker } from "react-colorful";
import { setCustomThemeBg } from "../../store";
import { useAppDispatch, useAppSelector } from "../../store/hooks";
import { watchOutsidePress } from "../../popups/watchOutsidePress";
import { usePopupFocus } from "../../popups/usePopupFocus";
import { menuLabel } from "./menuStyles";
import { openCustomColors, showCustomColors } from "./themeThunks";

export interface ColorRowProps {
  member: "top" | "bot";
  label: string;
}

/** One custom colour: its swatch, and the picker above the submenu while open. */
export function ColorRow({ member, label }: ColorRowProps) {
  const dispatch = useAppDispatch();
  const colors = useAppSelector((state) => state.main.customThemeBG);
  const [pickerOpen, setPickerOpen] = useState(false);
  const swatchAndPicker = useRef<HTMLDivElement>(null);
  const closePicker = () => setPickerOpen(false);
  watchOutsidePress(swatchAndPicker, closePicker);

  useEffect(() => {
    dispatch(openCustomColors());
  }, [dispatch]);
  // Every colour change shows on the page and is stored at once.
  useEffect(() => {
    dispatch(showCustomColors());
  }, [colors, dispatch]);

  return (
    <div style={{ display: "flex", alignItems: "center", justifyContent: "space-between", gap: 16 }}>
      <span style={menuLabel}>{label}</span>
      <div ref={swatchAndPicker}>
        <button
          type="button"
          role="menuitem"
          aria-label={`${label} swatch`}
          aria-haspopup="dialog"
          aria-expanded={pickerOpen}
          onClick={() => setPickerOpen((open) => !open)}
          style={{
            background: "#FFFFFF",
            padding: 4,
            border: "none",
            borderRadius: 4,
            boxShadow: "0 0 0 1px rgba(0,0,0,0.1), 0 1px 3px rgba(0,0,0,0.1)",
            cursor: "pointer",
            display: "block",
          }}
        >
          <div style={{ width: 36, height: 14, borderRadius: 4, background: colors[member] }} />
        </button>
        {pickerOpen && (
          <>
            <div data-testid="picker-layer" onClick={closePicker} style={{ position: "fixed", inset: 0 }} />
            <ColorPicker
              label={`${label} picker`}
              color={colors[member]}
              onChange={(color) => dispatch(setCustomThemeBg({ type: member, color }))}
              onClose={closePicker}
            />
          </>
        )}
      </div>
    </div>
  );
}

interface ColorPickerProps {
  label: string;
  color: string;
  onChange: (color: string) => void;
  onClose: () => void;
}

/** The picker above the submenu; its square and hue bar take the arrow keys. */
function ColorPicker({ label, color, onChange, onClose }: ColorPickerProps) {
  const picker = useRef<HTMLDivElement>(null);
  usePopupFocus(picker, { onEscape: onClose });
  return (
    <div ref={picker} role="dialog" aria-label={label} style={{ position: "absolute", left: 0, bottom: "calc(100% + 8px)" }}>
      <HexColorPicker color={color} onChange={onChange} />
    </div>
  );
}
