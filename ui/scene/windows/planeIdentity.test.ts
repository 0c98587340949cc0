import { describe, expect, it } from "vitest";
import { initialWorkspaces } from "../../store/initialWorkspaces";
import { newPortalWorkspace } from "../../store/windowAdditions";
import type { WindowRecord } from "../../store";
import { planeIdentities } from "./planeIdentity";

const renumbered = (windows: WindowRecord[]) => windows.map((w, key) => ({ ...w, key }));

describe("planeIdentities", () => {
  it.each([
    ["the first workspace", initialWorkspaces[0].windows],
    ["the second workspace", initialWorkspaces[1].windows],
    ["a new portal's workspace", newPortalWorkspace(2, 5).windows],
  ])("keeps every other window's identity when one of %s closes", (_, windows) => {
    const before = planeIdentities(windows);
    expect(new Set(before).size).toBe(windows.length);
    for (let closed = 0; closed < windows.length; closed++) {
      const after = planeIdentities(renumbered(windows.filter((_, i) => i !== closed)));
      expect(after).toEqual(before.filter((_, i) => i !== closed));
    }
  });

  it("keeps keys unique for windows alike in everything but their place", () => {
    const twin = initialWorkspaces[0].windows[1];
    expect(new Set(planeIdentities(renumbered([twin, twin, twin]))).size).toBe(3);
  });
});
