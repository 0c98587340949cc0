import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { App, AppOptions } from "./harness/app";
import { MOST_SETTLING_FRAMES, passSettling, runFrames } from "./harness/scene";
import { chooseApp, openWorkspace } from "./harness/workspace";

const framesDrawn = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
const notices = (page: Page) => page.getByRole("region", { name: "Notices" }).locator(".notice");
const statusButton = (page: Page) => page.getByRole("button", { name: /^Document server:/ });


const installing = (sequence: number, step: string) => ({
  sequence,
  status: "installing",
  step,
  reason: null,
  command: null,
  steps: [{ command: "my_custom_command", label: step, state: "running" }],
  output: [],
});

describe("failures and provisioning in the page", () => {
  let app: App | undefined;
  afterEach(async () => app?.close());

  async function start(options: AppOptions = {}) {
    app = await openWorkspace(options);
    return app.page;
  }

  it("a new document without a document server says why, in a notice read to screen readers that goes on a click", async () => {
    const page = await start({ answers: { fetch_file: { error: "Failed to send request: Couldn't connect to server" } } });
    await chooseApp(page, "Only Office - Document");
    await expect.poll(() => notices(page).allTextContents()).toEqual([
      'Opening a new "Only Office - Document" failed: Failed to send request: Couldn\'t connect to server✕',
    ]);
    expect(await page.getByRole("alert").getAttribute("aria-labelledby")).toBeTruthy();
    expect(await page.getByRole("alert", { name: /^Opening a new "Only Office - Document" failed/ }).count()).toBe(1);
    await notices(page).first().click();
    await expect.poll(() => notices(page).count()).toBe(0);
  });

  it("a text file the document server refuses says so", async () => {
    const page = await start({
      answers: {
        "shell:dialog_open": { value: "/home/me/notes.txt" },
        upload_file: { error: "Failed to upload file: Request failed with status: 415 Unsupported Media Type" },
      },
    });
    await chooseApp(page, "Open File");
    await expect.poll(() => notices(page).allTextContents()).toEqual([
      'Opening "notes.txt" failed: Failed to upload file: Request failed with status: 415 Unsupported Media Type✕',
    ]);
  });

  it("an update that fails says so", async () => {
    const page = await start({
      answers: {
        "shell:app_version": { value: "0.0.25" },
        fetch_latest: { value: "0.0.26" },
        download_and_install_app: { error: "Failed to download the update: 404 Not Found" },
      },
    });
    await page.addStyleTag({
      content: ".swal2-container, .swal2-popup, .swal2-icon, .swal2-icon * { animation: none !important; transition: none !important; }",
    });
    await page.getByRole("button", { name: "Settings" }).click();
    await expect.poll(() => app!.consoleLines.filter((line) => line.startsWith("latest version 0.0.26")).length).toBe(2);
    await page.getByRole("button", { name: "Update Now" }).click();
    await expect.poll(() => page.locator(".swal2-title").textContent()).toBe("New version available");
    await page.getByRole("button", { name: "Update Now" }).click();
    await expect.poll(() => app!.calls.filter((call) => call.cmd === "download_and_install_app").length).toBe(1);
    await expect.poll(() => notices(page).allTextContents()).toEqual(["Update failed: Failed to download the update: 404 Not Found✕"]);
  });

  it("shows the status the host had before the page listened, follows its events without drawing the scene, and tries again after a failure", async () => {
    const page = await start({ answers: { provisioning_status: { value: installing(4, "Installing colima...") } } });
    await expect.poll(() => statusButton(page).textContent()).toBe("Installing: Installing colima...");

    // An older event than the state the page asked for changes nothing.
    await app!.emitHostEvent("provisioning", installing(2, "Starting my_custom_command..."));
    await runFrames(page, 2);
    const idle = await framesDrawn(page);
    await app!.emitHostEvent("provisioning", installing(5, "Starting Docker..."));
    for (let line = 6; line < 70; line += 1) await app!.emitHostEvent("provisioning-output", { sequence: line, line: `booting ${line}` });
    await app!.emitHostEvent("provisioning", {
      sequence: 70,
      status: "failed",
      step: null,
      reason: "colima start failed: no VM",
      command: "my_custom_command",
      steps: [
        { command: "my_custom_command", label: "colima is already installed.", state: "done" },
        { command: "my_custom_command", label: "Starting Docker...", state: "failed" },
      ],
      output: ["booting 68", "booting 69", "no VM"],
    });
    await expect.poll(() => statusButton(page).textContent()).toBe("Failed");
    // No frame per event (there were 66): only the few drawn once the page has settled, then none.
    await passSettling(page);
    const settled = await framesDrawn(page);
    expect(settled - idle).toBeLessThanOrEqual(MOST_SETTLING_FRAMES);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(settled);

    await statusButton(page).click();
    const panel = page.getByRole("dialog", { name: "Document server" });
    expect(await panel.getByRole("listitem").allTextContents()).toEqual(["✓colima is already installed. (done)", "✕Starting Docker... (failed)"]);
    expect(await panel.getByLabel("Last output lines").textContent()).toBe("booting 68\nbooting 69\nno VM");
    expect(await panel.textContent()).toContain("colima start failed: no VM");

    app!.answers.my_custom_command = { value: "[TENTATIVE NAME FOR FUNCTION] success" };
    app!.answers.run_onlyoffice_docker = { value: "c0ffee\n" };
    await panel.getByRole("button", { name: "Try again" }).click();
    await expect.poll(() => app!.calls.map((call) => call.cmd).filter((cmd) => cmd === "my_custom_command" || cmd === "run_onlyoffice_docker"))
      .toEqual(["my_custom_command", "run_onlyoffice_docker", "my_custom_command", "run_onlyoffice_docker"]);
    await app!.emitHostEvent("provisioning", { ...installing(71, "Starting run_onlyoffice_docker..."), status: "ready", step: null, steps: [] });
    await expect.poll(() => statusButton(page).textContent()).toBe("Ready");
  });

  it("while the document server is still starting, a new document says so and asks the host nothing", async () => {
    const page = await start();
    await app!.emitHostEvent("provisioning", { ...installing(9, "Waiting for the document server to answer..."), status: "starting" });
    await expect.poll(() => statusButton(page).textContent()).toBe("Starting");
    await chooseApp(page, "Only Office - Document");
    await expect.poll(() => notices(page).allTextContents()).toEqual([
      "The document server is still starting. Its status is in the toolbar; open the document once it is ready.✕",
    ]);
    expect(app!.calls.filter((call) => call.cmd === "fetch_file")).toEqual([]);
  });

  const serverFailed = (sequence: number, changes: Record<string, unknown>) => ({
    sequence,
    status: "failed",
    step: null,
    command: "run_onlyoffice_docker",
    steps: [{ command: "run_onlyoffice_docker", label: "Looking for the document server container...", state: "failed" }],
    output: [],
    ...changes,
  });

  it("Replace it asks first, naming the container and its image; only a confirmation asks the host to replace it", async () => {
    const page = await start({ answers: { provisioning_replace_container: { value: "c0ffee\n" } } });
    await page.addStyleTag({
      content: ".swal2-container, .swal2-popup, .swal2-icon, .swal2-icon * { animation: none !important; transition: none !important; }",
    });
    await app!.emitHostEvent(
      "provisioning",
      serverFailed(5, {
        reason: "Found the container tessary-document-server (image nginx:latest), which is not the application's own",
        retry: "run_onlyoffice_docker",
        replace: { container: "tessary-document-server", image: "nginx:latest" },
      }),
    );
    const panel = page.getByRole("dialog", { name: "Document server" });
    const pressReplace = async () => {
      if ((await panel.count()) === 0) await statusButton(page).click();
      await panel.getByRole("button", { name: "Replace it" }).click();
      await expect.poll(() => page.locator(".swal2-html-container").textContent()).toBe(
        'The container "tessary-document-server" (image nginx:latest) is not the application\'s own. ' +
          "Replacing it removes that container and whatever is stored inside it, then creates the application's document server in its place.",
      );
    };
    const asked = app!.calls.length;
    const replacements = () => app!.calls.filter((call) => call.cmd === "provisioning_replace_container").length;

    await statusButton(page).click();
    // Trying again would only meet the same container.
    expect(await panel.getByRole("button", { name: "Try again" }).count()).toBe(0);
    await pressReplace();
    await page.getByRole("button", { name: "Keep it" }).click();
    await expect.poll(() => page.locator(".swal2-popup").count()).toBe(0);
    expect(replacements()).toBe(0);

    await pressReplace();
    await page.getByRole("button", { name: "Remove and replace" }).click();
    await expect.poll(replacements).toBe(1);
    expect(app!.calls.slice(asked).map((call) => call.cmd)).toEqual(["provisioning_replace_container"]);
  });

  it("Try again starts with the toolchain when the document server found a tool of it missing", async () => {
    const page = await start({ answers: { my_custom_command: { value: "ok" }, run_onlyoffice_docker: { value: "c0ffee\n" } } });
    await app!.emitHostEvent(
      "provisioning",
      serverFailed(5, { reason: "Failed to execute command: docker is not installed or not on PATH", retry: "my_custom_command", replace: null }),
    );
    const before = app!.calls.length;
    await statusButton(page).click();
    await page.getByRole("dialog", { name: "Document server" }).getByRole("button", { name: "Try again" }).click();
    await expect.poll(() => app!.calls.slice(before).map((call) => call.cmd)).toEqual(["my_custom_command", "run_onlyoffice_docker"]);
  });
});
