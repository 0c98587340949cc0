import { editorHeading } from "./styles";
import { Switch } from "./Switch";
import { useEditorCopy } from "./useEditorCopy";
import { ValueRowControl } from "./ValueRowControl";
import { PEEK_ROWS, storedValue } from "./valueRows";

export function WindowPeekEditor() {
  const [enabled, changeEnabled] = useEditorCopy("isWindowPeekingEnabled");
  const [coefficient, changeCoefficient] = useEditorCopy("coefficientWindowPeeking");
  const [difference, changeDifference] = useEditorCopy("differenceBetweenWindowPeeking");
  const { coefficientWindowPeeking: coefficientRow, differenceBetweenWindowPeeking: differenceRow } = PEEK_ROWS;
  return (
    <section>
      <h3 style={editorHeading}>Windows Peeking Config</h3>
      <div style={{ textAlign: "center", marginBottom: 16 }}>Windows Peeking Control</div>
      <Switch name="Windows Peeking Control" on={enabled} onToggle={() => changeEnabled(!enabled)} />
      {/* Switched off, the rows are hidden and their stored values kept. */}
      {enabled && (
        <>
          <ValueRowControl
            row={coefficientRow}
            name={coefficientRow.label!.trim()}
            value={coefficient}
            boxWidth={80}
            numberBox
            onChange={(value) => changeCoefficient(storedValue(coefficientRow, value))}
          />
          <ValueRowControl
            row={differenceRow}
            name={differenceRow.label!}
            value={difference}
            boxWidth={80}
            numberBox
            onChange={(value) => changeDifference(storedValue(differenceRow, value))}
          />
        </>
      )}
    </section>
  );
}
