import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { openApp, type App, type AppOptions } from "./harness/app";
import { seriousViolations } from "./harness/axe";
import { waitForScene } from "./harness/scene";
import { openLauncher } from "./harness/workspace";
import { SECRET_STORAGE_EVENT } from "../notice/secretStorage";

/** A node of the browser's own accessibility tree (what a screen reader is given), without ignored nodes. */
interface AxNode {
  role: string;
  name: string;
  children: AxNode[];
}

/** The page's accessibility tree as Chromium builds it, aria-owns and aria-hidden applied. */
async function accessibilityTree(page: Page): Promise<AxNode> {
  const cdp = await page.context().newCDPSession(page);
  type Raw = { nodeId: string; ignored: boolean; role?: { value: string }; name?: { value: string }; childIds?: string[] };
  const { nodes } = (await cdp.send("Accessibility.getFullAXTree")) as { nodes: Raw[] };
  await cdp.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  // Ignored nodes are not read out: their children take their place.
  const build = (raw: Raw): AxNode[] => {
    const children = (raw.childIds ?? []).flatMap((id) => (byId.has(id) ? build(byId.get(id)!) : []));
    return raw.ignored ? children : [{ role: raw.role?.value ?? "", name: String(raw.name?.value ?? ""), children }];
  };
  return build(nodes[0])[0];
}

const walk = (node: AxNode): AxNode[] => [node, ...node.children.flatMap(walk)];
const named = (node: AxNode, role: string, name?: string) => walk(node).filter((n) => n.role === role && (name === undefined || n.name === name));
/** "role name" of each control and text inside a node, as a screen reader meets them in order. */
const heard = (node: AxNode) =>
  walk(node)
    .slice(1)
    .filter((n) => ["button", "textbox", "StaticText", "tablist"].includes(n.role) && n.name.trim() !== "")
    .map((n) => `${n.role} ${n.name.trim()}`);

/** The workspace's groups: name, and what is heard inside each. */
async function groups(page: Page) {
  const region = named(await accessibilityTree(page), "region", "Workspace")[0];
  return named(region, "group").map((group) => ({ name: group.name, heard: heard(group) }));
}

async function openDevSettings(page: Page) {
  await page.getByRole("button", { name: "Settings", exact: true }).click({ clickCount: 3 });
  await page.getByRole("button", { name: "DevMod" }).click();
  await expect.poll(() => page.getByRole("tablist", { name: "Settings" }).count()).toBe(1);
}

describe("the workspace to a screen reader", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openApp({ skipSplash: true, probe: true, ...options });
    await waitForScene(app.page);
    return app.page;
  }

  it("each window's group holds its title bar's controls, named with its place; nothing of a hidden window is exposed", async () => {
    const page = await start();
    // The groups take in their windows' parts once the scene has laid the overlays out.
    await expect.poll(() => groups(page), { timeout: 15_000 }).toEqual([
      { name: "App - 2, window 1 of 2", heard: ["StaticText App - 2", "button Border colour", "button Close"] },
      { name: "New Portal, portal 2 of 2", heard: ["textbox Portal title", "StaticText New Portal", "button Border colour", "button Close"] },
    ]);
    // Every title-bar control in the page is in its window's group: none is heard on its own.
    const tree = await accessibilityTree(page);
    expect(named(tree, "button", "Close")).toHaveLength(2);
    // The hidden income statement and Dev Settings windows, and the panel's controls.
    expect(walk(tree).filter((n) => /Dev Settings|Income Statement/.test(n.name) || n.role === "tablist")).toEqual([]);
  });

  it.each<[string, (page: Page) => Promise<void>]>([
    ["closed by its button", (page) => page.locator('[data-window="0:3"]:not([data-window-body]) [aria-label="Close"]').click()],
    ["closed by the toolbar's DevMod", (page) => page.getByRole("button", { name: "DevMod" }).click()],
  ])("the Dev Settings panel shown is part of its window's group; %s, nothing of it is left", async (_, close) => {
    const page = await start();
    await openDevSettings(page);
    await expect.poll(async () => (await groups(page)).length).toBe(3);
    const shown = await groups(page);
    const settings = shown.find((g) => g.name.startsWith("Dev Settings, window"));
    expect(settings?.name).toMatch(/^Dev Settings, window \d of 3$/);
    expect(settings?.heard.slice(0, 3)).toEqual(["StaticText Dev Settings", "button Border colour", "button Close"]);
    expect(settings?.heard).toContain("tablist Settings");
    await close(page);
    await expect.poll(async () => (await groups(page)).map((g) => g.name)).toEqual(["App - 2, window 1 of 2", "New Portal, portal 2 of 2"]);
    const tree = await accessibilityTree(page);
    expect(named(tree, "tablist")).toEqual([]);
    expect(named(tree, "button", "Close")).toHaveLength(2);
  });

  it("portals carry their place among the windows as windows do", async () => {
    const page = await start({
      storedSettings: JSON.stringify({
        planeDatas: [
          {
            name: "New Portal", title: "New Portal", position: { x: 6, y: 5, z: -6 }, type: "Portal", args: [4, 2.3], show: true,
            borderColor: "#B6D8F0", workspaceKey: 500, workspaceId: 0,
          },
        ],
      }),
    });
    await expect.poll(async () => (await groups(page)).length).toBe(3);
    const names = (await groups(page)).map((g) => g.name);
    expect(names.map((name) => name.replace(/\d of/, "n of")).sort()).toEqual([
      "App - 2, window n of 3",
      "New Portal, portal n of 3",
      "New Portal, portal n of 3",
    ]);
    expect(names.map((name) => name.match(/(\d) of 3$/)?.[1])).toEqual(["1", "2", "3"]);
  });

  it("a notice with the launcher and Dev Settings open has no serious or critical fault, and is read with its text", async () => {
    const page = await start();
    await openDevSettings(page);
    await openLauncher(page);
    await expect.poll(() => page.getByRole("dialog", { name: "Launch Apps" }).count()).toBe(1);
    await app!.emitHostEvent(SECRET_STORAGE_EVENT, { reason: "no Secret Service is running" });
    const notice = page.getByRole("alert");
    await expect.poll(() => notice.count()).toBe(1);
    expect(await notice.getAttribute("aria-labelledby")).not.toBeNull();
    const alerts = named(await accessibilityTree(page), "alert");
    expect(alerts.map((a) => a.name)).toEqual([expect.stringMatching(/^Secrets cannot be stored in your keyring: no Secret Service is running\./)]);
    // The panel and the notice lie beneath the canvas, which lets them show through: to axe every colour of
    // them would be hidden behind it, and no contrast could be judged.
    await page.evaluate(() => document.querySelectorAll("canvas").forEach((canvas) => (canvas.style.visibility = "hidden")));
    expect(await seriousViolations(page)).toEqual([]);
  });
});
