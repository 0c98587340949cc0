import type { SettingsParams } from "../../store";
import { editorHeading } from "./styles";
import { Switch } from "./Switch";
import { useEditorCopy } from "./useEditorCopy";

type AxisField = Extract<keyof SettingsParams, "InvertedXAxis" | "InvertedYAxis" | "InvertedZAxis">;

function AxisSwitch({ field, heading }: { field: AxisField; heading: string }) {
  const [on, change] = useEditorCopy(field);
  return (
    <div style={{ marginBottom: 24 }}>
      <h3 style={editorHeading}>{heading}</h3>
      <Switch name={heading} on={on} onToggle={() => change(!on)} />
    </div>
  );
}

export function InvertGestureEditor() {
  return (
    <section>
      <AxisSwitch field="InvertedXAxis" heading="Invert X-Axis Gesture" />
      <AxisSwitch field="InvertedYAxis" heading="Invert Y-Axis Gesture" />
      <AxisSwitch field="InvertedZAxis" heading="Invert Z-Axis Gesture" />
    </section>
  );
}
