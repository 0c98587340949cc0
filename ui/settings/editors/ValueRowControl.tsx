import { useState } from "react";
import { COLORS } from "../../assets/colors";
import { displayed, numberFromText, readTyped, storedValue, type ValueRow } from "./valueRows";

export interface ValueRowControlProps {
  row: ValueRow;
  /** The accessible name of the slider and the box: the row's label, or the editor's heading. */
  name: string;
  /** The shown value. */
  value: number;
  /** A control's new value, converted from its text but not yet bounded; always a finite number. */
  onChange: (value: number) => void;
  boxWidth: number;
  /** A number box (with the slider's range and step) instead of a text box. */
  numberBox?: boolean;
}

/** A slider and a box showing the same value; a change in either is a change of the value. */
export function ValueRowControl({ row, name, value, onChange, boxWidth, numberBox = false }: ValueRowControlProps) {
  // What the user is typing, kept while the box has the focus: "1." must stay "1." until the next digit.
  const [draft, setDraft] = useState<string | null>(null);
  // Typed text that is no number is refused; the box goes on showing the value kept, and this says why.
  const [refused, setRefused] = useState(false);
  const shown = displayed(value);
  const boxText = draft ?? (Number.isNaN(shown) ? "" : String(shown));
  return (
    <div>
      {row.label !== undefined && <div style={{ lineHeight: "40px" }}>{row.label}</div>}
      <div style={{ display: "flex", alignItems: "center", gap: 16 }}>
        <input
          type="range"
          className="settings-slider"
          aria-label={name}
          min={row.min}
          max={row.max}
          step={row.step}
          value={Number.isFinite(shown) ? shown : row.min}
          onChange={(event) => onChange(numberFromText(event.target.value))}
        />
        <input
          type={numberBox ? "number" : "text"}
          inputMode="decimal"
          aria-label={name}
          {...(numberBox && { min: row.min, max: row.max, step: row.step })}
          value={boxText}
          onFocus={() => setDraft(boxText)}
          onBlur={() => {
            setDraft(null);
            setRefused(false);
          }}
          onChange={(event) => {
            const text = event.target.value;
            // A number box reports what is no number as empty text, so its own verdict counts there;
            // until the text makes a number nothing is stored, and leaving the box shows the value kept.
            const typed = event.target.validity.badInput ? ({ kind: "unfinished" } as const) : readTyped(text);
            setRefused(typed.kind === "refused");
            if (typed.kind !== "number") {
              setDraft(typed.kind === "unfinished" ? text : null);
              return;
            }
            // A value the row changes (a bound, a pinned end) shows as the row keeps it.
            const kept = displayed(row.shown(storedValue(row, typed.value)));
            setDraft(kept !== typed.value ? null : text);
            onChange(typed.value);
          }}
          style={{
            width: boxWidth,
            height: 40,
            boxSizing: "border-box",
            border: `1px solid ${COLORS.lightblue}`,
            borderRadius: 8,
            textAlign: "center",
          }}
        />
        {refused && (
          <span role="status" style={{ color: COLORS.gray, fontSize: 12 }}>
            Numbers only
          </span>
        )}
      </div>
    </div>
  );
}
