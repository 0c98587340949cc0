import { useEffect, useRef, type KeyboardEvent } from "react";
import { COLORS, CONTROL_FONT } from "../../assets/colors";
import { returnFocus } from "../../popups/focusReturn";
import { ModalGate } from "../toolbar/ModalGate";
import { ToolbarButton } from "../toolbar/ToolbarButton";
import { KEYMAP } from "./keymap";

/** The toolbar's Keys button and the sheet of shortcuts it opens (so does "?"). */
export function ShortcutsButton() {
  const { isOpen, closeModal, toggleModal } = ModalGate("shortcutsModal");
  return (
    <div>
      {isOpen && <ShortcutSheet onClose={closeModal} />}
      <ToolbarButton icon="Keyboard" text="Keys" activeState={isOpen} onClick={toggleModal} />
    </div>
  );
}

const cell = { padding: "4px 8px", textAlign: "left", fontSize: 13 } as const;

/**
 * A modal dialog keeps the page behind it inert, but Tab past its last control leaves for the
 * browser's own controls; within the page it goes round the dialog's controls instead.
 */
function keepTabInside(event: KeyboardEvent<HTMLDialogElement>): void {
  if (event.key !== "Tab") return;
  const controls = [...event.currentTarget.querySelectorAll<HTMLElement>('button, [tabindex="0"]')];
  const at = controls.indexOf(document.activeElement as HTMLElement);
  const next = (at + (event.shiftKey ? -1 : 1) + controls.length) % controls.length;
  event.preventDefault();
  controls[next]?.focus();
}

/**
 * Every shortcut of the keyboard map. A modal dialog of the page's own: it keeps focus inside and
 * closes on Escape; focus goes back to what had it when the sheet opened (see returnFocus).
 */
function ShortcutSheet({ onClose }: { onClose: () => void }) {
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const opener = document.activeElement;
    dialog.current?.showModal();
    return () => returnFocus(opener);
  }, []);
  return (
    <dialog
      ref={dialog}
      aria-labelledby="shortcut-sheet-title"
      onClose={onClose}
      onKeyDown={keepTabInside}
      className="font-body"
      style={{
        maxHeight: "80vh",
        overflowY: "auto",
        padding: 16,
        background: "#FFFFFF",
        border: `2px solid ${COLORS.lightblue}`,
        borderRadius: 8,
        fontFamily: CONTROL_FONT,
        color: "#3A3D41",
      }}
    >
      <div style={{ display: "flex", alignItems: "center", gap: 16, marginBottom: 8 }}>
        <h2 id="shortcut-sheet-title" style={{ margin: 0, fontSize: 18, fontWeight: 600 }}>
          Keyboard shortcuts
        </h2>
        <button type="button" onClick={() => dialog.current?.close()} style={{ marginLeft: "auto", fontFamily: CONTROL_FONT }}>
          Close
        </button>
      </div>
      {/* Focusable, so that the keyboard can scroll a list longer than the dialog. */}
      <div tabIndex={0} aria-label="Shortcuts" role="group" style={{ maxHeight: "60vh", overflowY: "auto" }}>
        <table style={{ borderCollapse: "collapse" }}>
          <tbody>
            {KEYMAP.map((shortcut) => (
              <tr key={shortcut.keys}>
                <th scope="row" style={{ ...cell, fontWeight: 600, whiteSpace: "nowrap" }}>
                  <kbd style={{ fontFamily: "inherit" }}>{shortcut.keys}</kbd>
                </th>
                <td style={cell}>{shortcut.does}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </dialog>
  );
}
