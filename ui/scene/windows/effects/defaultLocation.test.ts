import { describe, expect, it } from "vitest";
import { initialWorkspaces } from "../../../store";
import { defaultLocations } from "./defaultLocation";

describe("default window location", () => {
  it("moves every window but the Dev Settings ones to the default height, nearer by 5 in workspace 0", () => {
    const [first, second] = defaultLocations(initialWorkspaces, { y: 7, z: -6 });
    expect(first.map((w) => [w.name, w.position])).toEqual([
      ["is_app", { x: 0, y: 7, z: -1 }],
      ["app_2", { x: -5, y: 7, z: -1 }],
      ["ws", { x: 0, y: 7, z: -1 }],
      ["settings", initialWorkspaces[0].windows[3].position],
    ]);
    expect(second.map((w) => w.position.z)).toEqual([-6, -6, -6, initialWorkspaces[1].windows[3].position.z]);
  });
});
