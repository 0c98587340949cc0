import { useEffect, useId, useRef, useState, type CSSProperties, type KeyboardEvent, type MouseEvent } from "react";
import type { AppEntry, AppShortcut } from "../../store";
import { Icon } from "../../icons/Icon";
import { COLORS, CONTROL_FONT } from "../../assets/colors";
import { STACKING } from "../../stacking";
import { LIST_KEYS, moveOf, movedIndex } from "../../popups/focusMoves";
import { usePopupFocus } from "../../popups/usePopupFocus";
import { AddShortcutForm } from "./AddShortcutForm";
import type { FoundWindow } from "./windowSearch";
import "./launcher.css";

export interface LauncherPanelProps {
  apps: readonly AppEntry[];
  /** Open windows the search found, listed after the apps. */
  windows: readonly FoundWindow[];
  search: string;
  onSearch: (text: string) => void;
  onChoose: (entry: AppEntry) => void;
  /** Goes to an open window. */
  onGoTo: (found: FoundWindow) => void;
  onClose: () => void;
  /** Whether a title already opens something, for the shortcut form. */
  taken: (title: string) => boolean;
  onAddShortcut: (shortcut: AppShortcut) => void;
}

/** One row of the list: a catalog entry, or an open window the search found. */
type Entry = { kind: "app"; app: AppEntry } | { kind: "window"; found: FoundWindow };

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
 * The search field has the focus; the arrow keys move the selection through the list (the apps, then
 * the open windows found) and Enter opens the selected entry or goes to the selected window, the first
 * match after each change of the search text.
 */
export function LauncherPanel({ apps, windows, search, onSearch, onChoose, onGoTo, onClose, taken, onAddShortcut }: LauncherPanelProps) {
  const panel = useRef<HTMLDivElement>(null);
  const addButton = useRef<HTMLButtonElement>(null);
  const [adding, setAdding] = useState(false);
  const formDone = useRef(false);
  const endAdding = () => {
    formDone.current = true;
    setAdding(false);
  };
  // The focus goes back where the form was asked for, once the button is there again.
  useEffect(() => {
    if (adding || !formDone.current) return;
    formDone.current = false;
    addButton.current?.focus();
  }, [adding]);
  const field = useRef<HTMLInputElement>(null);
  usePopupFocus(panel, { onEscape: onClose, initial: field });
  const ids = useId();
  const entries: Entry[] = [...apps.map<Entry>((app) => ({ kind: "app", app })), ...windows.map<Entry>((found) => ({ kind: "window", found }))];
  const optionId = (entry: Entry) => (entry.kind === "app" ? `${ids}-app-${entry.app.id}` : `${ids}-window-${entry.found.id}`);
  const [selected, setSelected] = useState(0);
  // The selection shows once the keyboard is used: to the pointer the list looks as it always did.
  const [keyboardUsed, setKeyboardUsed] = useState(false);
  const current = Math.min(selected, entries.length - 1);
  const shown = keyboardUsed ? entries[current] : undefined;
  const take = (entry: Entry) => (entry.kind === "app" ? onChoose(entry.app) : onGoTo(entry.found));

  useEffect(() => {
    if (shown) document.getElementById(optionId(shown))?.scrollIntoView({ block: "nearest" });
  }, [shown]);

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const move = moveOf(LIST_KEYS, event.key);
    if (move) {
      event.preventDefault();
      setKeyboardUsed(true);
      // The first arrow shows where the selection is: the first entry down, the last one up.
      setSelected(movedIndex(shown ? current : -1, entries.length, move));
    } else if (event.key === "Enter" && !event.nativeEvent.isComposing && entries[current]) {
      event.preventDefault();
      take(entries[current]);
    }
  };

  return (
    <div
      ref={panel}
      role="dialog"
      aria-modal="true"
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
        <Icon icon="Launch" size={24} color="#72777C" decorative />
        <span style={{ ...label(12, 500), marginLeft: 8 }}>Launch Apps</span>
        <button
          type="button"
          aria-label="Close"
          onClick={onClose}
          style={{ marginLeft: "auto", padding: 0, border: "none", background: "none", cursor: "pointer" }}
        >
          <Icon icon="Minus" size={24} decorative />
        </button>
      </div>

      <label className="launcher-search" style={{ display: "flex", alignItems: "center", borderRadius: 8, padding: "8px 16px", background: "none" }}>
        <Icon icon="Search" size={16} decorative />
        <input
          ref={field}
          type="text"
          role="combobox"
          aria-label="Search apps"
          aria-expanded="true"
          aria-controls={`${ids}-apps`}
          aria-autocomplete="list"
          aria-activedescendant={shown && optionId(shown)}
          placeholder="Search apps"
          value={search}
          onKeyDown={onKeyDown}
          onChange={(event) => {
            onSearch(event.target.value);
            setKeyboardUsed(true);
            setSelected(0);
          }}
          style={{ ...label(12, 500), width: "100%", padding: 8, background: "transparent", border: "none", outline: "none" }}
        />
      </label>

      <ul
        id={`${ids}-apps`}
        role="listbox"
        aria-label="Apps"
        style={{ listStyle: "none", margin: 0, padding: 0, maxHeight: 240, overflowY: "auto", display: "flex", flexDirection: "column", gap: 16 }}
      >
        {entries.map((entry) => (
          <li
            key={optionId(entry)}
            id={optionId(entry)}
            role="option"
            aria-selected={entry === shown}
            {...(entry.kind === "window" && { "aria-label": `${entry.found.title}, ${entry.found.path}` })}
            className={entry === shown ? "focus-ring-inset" : undefined}
            onClick={(event: MouseEvent) => {
              event.stopPropagation();
              take(entry);
            }}
            style={{
              display: "flex",
              alignItems: "center",
              cursor: "pointer",
              borderRadius: 8,
              ...(entry === shown && { background: COLORS.aliceBlue }),
            }}
          >
            {entry.kind === "app" ? (
              <>
                <Icon icon={entry.app.icon} size={24} decorative />
                <span style={{ ...label(14, 600), marginLeft: 8 }}>{entry.app.name}</span>
              </>
            ) : (
              <>
                <Icon icon="WebsiteIcon" size={24} decorative />
                <span style={{ display: "flex", flexDirection: "column", marginLeft: 8, minWidth: 0 }}>
                  <span style={{ ...label(14, 600), overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>{entry.found.title}</span>
                  <span style={{ ...label(11, 500), color: COLORS.trout }}>{entry.found.path}</span>
                </span>
              </>
            )}
          </li>
        ))}
      </ul>

      {adding ? (
        <AddShortcutForm
          taken={taken}
          onCancel={endAdding}
          onAdd={(shortcut) => {
            onAddShortcut(shortcut);
            endAdding();
          }}
        />
      ) : (
        <button
          ref={addButton}
          type="button"
          onClick={() => setAdding(true)}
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
          <Icon icon="Add" size={24} style={{ marginRight: 8 }} decorative />
          {/* Darker than the other labels: grey on this blue is too faint to read. */}
          <span style={{ ...label(12, 500), color: COLORS.trout }}>Add new app shortcut</span>
        </button>
      )}
    </div>
  );
}
