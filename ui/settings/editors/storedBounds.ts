import type { SettingsParams } from "../../store";
import { FIELD_ROWS, memberOf, withinBounds, withMember } from "./valueRows";

/**
 * The settings with every number that an editor keeps within bounds brought within them. A stored
 * record may hold values the panel would never store (edited by hand, or written by an older
 * interface), and some of them break the scene: a zoom inertia above 2 makes the glide diverge.
 */
export function withinEditorBounds(params: SettingsParams): SettingsParams {
  let kept = params;
  for (const { field, row } of FIELD_ROWS) {
    const value = memberOf(kept[field], row);
    if (typeof value !== "number") continue;
    const shown = row.shown(value);
    const bounded = withinBounds(row, shown);
    // Only a value out of bounds is converted back: in bounds, the round trip could add binary noise.
    if (bounded !== shown) kept = { ...kept, [field]: withMember(kept[field], row, row.stored(bounded)) };
  }
  return kept;
}
