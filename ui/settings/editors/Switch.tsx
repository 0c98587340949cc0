import { COLORS } from "../../assets/colors";

const EASE = "150ms cubic-bezier(0.4, 0, 0.2, 1)";

/** The panel's on/off switch: a pill with a sliding knob, "ENABLED" while on, dark enough to read on the knob. */
export function Switch({ name, on, onToggle }: { name: string; on: boolean; onToggle: () => void }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={name}
      onClick={onToggle}
      style={{
        position: "relative",
        display: "block",
        margin: "0 auto",
        width: 200,
        height: 64,
        padding: 0,
        border: "none",
        borderRadius: 32,
        cursor: "pointer",
        background: on ? "#BFDBFE" : COLORS.gray,
        transition: `background-color ${EASE}`,
      }}
    >
      <span
        style={{
          position: "absolute",
          top: 0,
          left: on ? 104 : 0,
          width: 96,
          height: 64,
          borderRadius: 32,
          background: "#60A5FA",
          transition: `left ${EASE}`,
        }}
      />
      {on && (
        <span style={{ position: "absolute", right: 14, top: 0, lineHeight: "64px", color: COLORS.nero, fontSize: 14 }}>
          ENABLED
        </span>
      )}
    </button>
  );
}
