import type { SettingsParams } from "../../store";
import { editorHeading } from "./styles";
import { useEditorCopy } from "./useEditorCopy";
import { ValueRowControl } from "./ValueRowControl";
import { storedValue, type ValueEditorSpec, type ValueRow } from "./valueRows";

type Numbers = Record<string, number>;

/** Reads a row's stored value from a field that is a number or a record of numbers. */
export const memberOf = (field: unknown, row: ValueRow): number =>
  row.member === undefined ? (field as number) : (field as Numbers)[row.member];

/** Replaces a row's value in the field; a record keeps its other members. */
export const withMember = (field: unknown, row: ValueRow, stored: number): unknown =>
  row.member === undefined ? stored : { ...(field as Numbers), [row.member]: stored };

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
