import { useState } from "react";
import { readClipboardText, writeClipboardText } from "../../bridge/shell";
import { setParams } from "../../store";
import { useAppDispatch, useAppStore } from "../../store/hooks";
import { COLORS } from "../../assets/colors";
import { editorHeading, pillButton } from "../editors/styles";
import { configText, importedParams } from "./configTransfer";
import { notifyCopied } from "./notifyCopied";

/**
 * The whole record as JSON, with Export to the clipboard and Import of a sensitivity from it. The
 * text is taken when the tab is chosen and does not follow later changes; after an import it shows
 * the record as applied.
 */
export function ConfigTab() {
  const store = useAppStore();
  const dispatch = useAppDispatch();
  const [text, setText] = useState(() => configText(store.getState().settings.params));
  const [message, setMessage] = useState("");

  const importConfig = async () => {
    let clipboard: string | null;
    try {
      clipboard = await readClipboardText();
    } catch (error: unknown) {
      console.error("clipboard read failed:", error);
      return;
    }
    const applied = importedParams(store.getState().settings.params, clipboard ?? "");
    if (!applied) return;
    dispatch(setParams(applied));
    setText(configText(applied));
    setMessage("Config updated!");
  };

  const exportConfig = async () => {
    try {
      await writeClipboardText(text);
    } catch (error: unknown) {
      console.error("clipboard write failed:", error);
      return;
    }
    await notifyCopied();
    setMessage("Config copied!");
  };

  const button = { ...pillButton(true, 80, 32, 40) };
  return (
    <section style={{ margin: "0 16px" }}>
      <h3 style={editorHeading}>Config</h3>
      <textarea
        aria-label="Config"
        readOnly
        value={text}
        placeholder="JSON is loadding..."
        style={{
          display: "block",
          width: 800,
          height: 200,
          boxSizing: "border-box",
          borderRadius: 16,
          padding: 16,
          resize: "none",
          outline: "none",
          marginBottom: 8,
        }}
      />
      <div role="status" style={{ height: 16, color: COLORS.blueSky, marginBottom: 16 }}>
        {message}
      </div>
      <div style={{ display: "flex", justifyContent: "flex-end", gap: 16, marginBottom: 16 }}>
        <button type="button" style={button} onClick={importConfig}>
          Import
        </button>
        <button type="button" style={button} onClick={exportConfig}>
          Export
        </button>
      </div>
    </section>
  );
}
