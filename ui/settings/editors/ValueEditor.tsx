import type { SettingsParams } from "../../store";
import { editorHeading } from "./styles";
import { useEditorCopy } from "./useEditorCopy";
import { ValueRowControl } from "./ValueRowControl";
import { memberOf, withMember } from "../../store/settingsBounds";
import { storedValue, type ValueEditorSpec } from "./valueRows";

/** An editor made of value rows over one field of the settings. */
export function ValueEditor({ spec }: { spec: ValueEditorSpec }) {
  const [copy, change] = useEditorCopy(spec.field);
  return (
    <section>
      <h3 style={editorHeading}>{spec.heading}</h3>
      {spec.rows.map((row) => (
        <ValueRowControl
          key={row.member ?? "value"}
          row={row}
          name={row.label ?? spec.heading}
          value={row.shown(memberOf(copy, row))}
          boxWidth={spec.wideBoxes ? 80 : 40}
          onChange={(value) =>
            change(withMember(copy, row, storedValue(row, value)) as SettingsParams[typeof spec.field])
          }
        />
      ))}
    </section>
  );
}
