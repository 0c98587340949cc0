import { useId, useLayoutEffect, useRef, useState, type CSSProperties, type FormEvent } from "react";
import type { AppShortcut } from "../../store";
import { COLORS, CONTROL_FONT, READABLE_BLUE } from "../../assets/colors";
import { checkShortcut } from "./shortcutCheck";

export interface AddShortcutFormProps {
  /** Whether a title already opens something. */
  taken: (title: string) => boolean;
  onAdd: (shortcut: AppShortcut) => void;
  onCancel: () => void;
}

const FIELD: CSSProperties = {
  width: "100%",
  boxSizing: "border-box",
  padding: 8,
  border: `1px solid ${COLORS.lightblue}`,
  borderRadius: 8,
  font: `500 12px ${CONTROL_FONT}`,
  color: COLORS.nero,
};

const BUTTON: CSSProperties = { padding: "6px 12px", border: "none", borderRadius: 8, font: `500 12px ${CONTROL_FONT}`, cursor: "pointer" };

/** The launcher's small form for an entry of one's own: a title and the address of a local web application. */
export function AddShortcutForm({ taken, onAdd, onCancel }: AddShortcutFormProps) {
  const ids = useId();
  const [title, setTitle] = useState("");
  const [address, setAddress] = useState("");
  const [problem, setProblem] = useState<{ field: "title" | "address"; text: string } | null>(null);
  const titleField = useRef<HTMLInputElement>(null);
  const addressField = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => titleField.current?.focus(), []);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const checked = checkShortcut(title, address, taken);
    if (checked.ok) {
      onAdd(checked.shortcut);
      return;
    }
    setProblem({ field: checked.field, text: checked.problem });
    (checked.field === "title" ? titleField : addressField).current?.focus();
  };

  const invalid = (field: "title" | "address") =>
    problem?.field === field ? { "aria-invalid": true, "aria-describedby": `${ids}-problem` } : {};

  return (
    <form aria-label="Add app shortcut" noValidate onSubmit={submit} style={{ display: "flex", flexDirection: "column", gap: 8, font: `500 12px ${CONTROL_FONT}`, color: COLORS.trout }}>
      <label htmlFor={`${ids}-title`}>Title</label>
      <input ref={titleField} id={`${ids}-title`} type="text" value={title} onChange={(event) => setTitle(event.target.value)} style={FIELD} {...invalid("title")} />
      <label htmlFor={`${ids}-address`}>Address</label>
      <input
        ref={addressField}
        id={`${ids}-address`}
        type="url"
        placeholder="http://localhost:5913/"
        value={address}
        onChange={(event) => setAddress(event.target.value)}
        style={FIELD}
        {...invalid("address")}
      />
      <p id={`${ids}-problem`} role="alert" style={{ margin: 0, minHeight: 0, color: "#B42318" }}>
        {problem?.text}
      </p>
      <div style={{ display: "flex", gap: 8, justifyContent: "flex-end" }}>
        <button type="button" onClick={onCancel} style={{ ...BUTTON, background: COLORS.blueAlice, color: COLORS.trout }}>
          Cancel
        </button>
        <button type="submit" style={{ ...BUTTON, background: READABLE_BLUE, color: "#FFFFFF" }}>
          Add shortcut
        </button>
      </div>
    </form>
  );
}
