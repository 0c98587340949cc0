import { isWebAddress } from "../../store/storedShapes";
import type { AppShortcut } from "../../store";

export type ShortcutCheck =
  | { ok: true; shortcut: AppShortcut }
  | { ok: false; field: "title" | "address"; problem: string };

const EXAMPLE_ADDRESS = "http://localhost:5913/";

/**
 * The shortcut the form's text makes, or what is wrong with it in the user's words. `taken` holds the
 * titles that already open something: a second entry of the same title could never be told apart.
 */
export function checkShortcut(title: string, address: string, taken: (title: string) => boolean): ShortcutCheck {
  const name = title.trim();
  const where = address.trim();
  if (name === "") return { ok: false, field: "title", problem: "Give the shortcut a title." };
  if (taken(name)) return { ok: false, field: "title", problem: `There is already an app called "${name}". Choose another title.` };
  if (where === "") return { ok: false, field: "address", problem: `Give the application's address, such as ${EXAMPLE_ADDRESS}` };
  if (!isWebAddress(where)) {
    return { ok: false, field: "address", problem: `The address must start with http:// or https://, such as ${EXAMPLE_ADDRESS}` };
  }
  return { ok: true, shortcut: { title: name, address: where } };
}
