import { describe, expect, it } from "vitest";
import { initialWorkspaces } from "../initialWorkspaces";
import type { WindowRecord } from "../types";
import { markDealtWith, planRestore } from "./restorePlan";

// What the launcher opens, as far as these records go.
const opens = (title: string) => ["Google", "Only Office - Document", "New Portal"].includes(title);

const record = (workspaceKey: number, workspaceId: number | undefined, title: string, extra: Partial<WindowRecord> = {}) =>
  ({ name: "app_1", title, workspaceKey, ...(workspaceId !== undefined && { workspaceId }), ...extra }) as WindowRecord;

/** An open window of the start's workspace, with the id a remembered record of this key stored before ids takes. */
const windowWithKey = (workspaceKey: number) => ({ ...initialWorkspaces[0].windows[1], id: `0:${workspaceKey}`, workspaceKey });

describe("which remembered windows come back", () => {
  const planeDatas = [
    record(0, 0, "Income Statement 2"), // an initial window the planes remembered
    record(3, 1, "Dev Settings"),
    record(150, 0, "Google"),
    record(160, 1, "Google"), // another workspace
    record(170, undefined, "Google"), // a window of a new portal's workspace
    record(9, 0, "Google"), // below the launcher's keys
    record(180, 0, "Only Office - Document", { src: "http://localhost/example/editor?fileName=new.docx", fileType: "docx" }),
    record(190, 0, "Only Office", { src: "data:image/png;base64,AAAA" }),
    record(200, 0, "Only Office", { src: "http://localhost/example/editor?fileName=b.docx" }), // window present
    record(210, 0, "New Portal"),
    record(220, 0, "Google"), // already dealt with
    record(230, 0, "Google", { id: "w-kept" }), // stored with an id of its own
  ];

  it("restores the active workspace's launcher windows not dealt with yet, in list order, by their ids", () => {
    const plan = planRestore(planeDatas, 0, new Set([220]), [windowWithKey(200)], opens);
    expect(plan.steps).toEqual([
      { kind: "openByTitle", id: "0:150", workspaceKey: 150, title: "Google" },
      { kind: "reopenDocument", id: "0:180", workspaceKey: 180, src: "http://localhost/example/editor?fileName=new.docx", fileType: "docx" },
      { kind: "reopenDocument", id: "0:190", workspaceKey: 190, src: "data:image/png;base64,AAAA" },
      { kind: "openByTitle", id: "0:210", workspaceKey: 210, title: "New Portal" },
      { kind: "openByTitle", id: "w-kept", workspaceKey: 230, title: "Google" },
    ]);
    expect(plan.skipped).toEqual([]);
  });

  it("restores another workspace's windows only there", () => {
    expect(planRestore(planeDatas, 1, new Set(), [], opens).steps).toEqual([{ kind: "openByTitle", id: "1:160", workspaceKey: 160, title: "Google" }]);
    expect(planRestore(planeDatas, 2, new Set(), [], opens).steps).toEqual([]);
  });

  it("marks exactly the keys it would restore, and keeps the earlier marks", () => {
    expect([...markDealtWith(planeDatas, 1, new Set([5]))].sort()).toEqual([160, 5]);
    expect([...markDealtWith(planeDatas, 0, new Set())]).toEqual([150, 180, 190, 200, 210, 220, 230]);
  });

  it("skips unusable records with a console line and still restores the rest", () => {
    const broken = [
      null,
      "Google",
      record(Number.NaN, 0, "Google"),
      { title: "Google", workspaceId: 0 },
      record(230, 0, "Property Design"),
      { ...record(240, 0, "Google"), title: 7 },
      record(250, 0, "Only Office"), // no address
      record(260, 0, "Google"),
    ];
    const plan = planRestore(broken, 0, new Set(), [], opens);
    expect(plan.steps).toEqual([{ kind: "openByTitle", id: "0:260", workspaceKey: 260, title: "Google" }]);
    expect(plan.skipped).toHaveLength(7);
    expect(plan.skipped[4]).toContain('"Property Design"');
  });

  it("restores nothing from a stored list of the wrong kind, and says so", () => {
    expect(planRestore({ 0: record(150, 0, "Google") }, 0, new Set(), [], opens)).toEqual({
      steps: [],
      skipped: ["remembered windows: the stored list is not a list; nothing restored"],
    });
    expect([...markDealtWith("x", 0, new Set([1]))]).toEqual([1]);
  });
});
