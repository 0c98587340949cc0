import { afterEach, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import type { App, AppOptions } from "./harness/app";
import { MOST_SETTLING_FRAMES, passSettling, runFrames } from "./harness/scene";
import { chooseApp, openWorkspace } from "./harness/workspace";

const framesDrawn = (page: Page) => page.evaluate(() => window.__TESSARY_TEST_PROBE__!.frames());
const notices = (page: Page) => page.getByRole("region", { name: "Notices" }).locator(".notice");
const statusButton = (page: Page) => page.getByRole("button", { name: /^Document server:/ });


const setUpCalls = (app: App) =>
  app.calls.map((call) => call.cmd).filter((cmd) => cmd === "my_custom_command" || cmd === "run_onlyoffice_docker");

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

  it("a new document without a document server says why, in a notice read to screen readers that goes when dismissed", async () => {
    const page = await start({ answers: { fetch_file: { error: "Failed to send request: Couldn't connect to server" } } });
    await chooseApp(page, "Only Office - Document");
    await expect.poll(() => notices(page).allTextContents()).toEqual([
      "The document server is not running. Open the status panel to set it up.Open the status panelDetails✕",
    ]);
    expect(await page.getByRole("alert").getAttribute("aria-labelledby")).toBeTruthy();
    expect(await page.getByRole("alert", { name: /^The document server is not running/ }).count()).toBe(1);
    await notices(page).getByRole("button", { name: "Dismiss" }).click();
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
      "The document server refused the file (it answered 415). Check that the file is a document it can open.Details✕",
    ]);
  });

  it("an update that fails says so", async () => {
    const page = await start({
      answers: {
        "shell:app_version": { value: "0.0.25" },
        fetch_latest: { value: "0.0.26" },
        download_and_install_app: { error: "Failed to download the update: 404 Not Found" },
        "shell:installed_by": { value: "application" },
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
    // The failure is told in a notice (an alert), and the status stays on the toolbar.
    const failure = page.getByRole("alert", { name: "Setting up the document server failed: colima start failed: no VM" });
    await expect.poll(() => failure.count()).toBe(1);
    // No frame per event (there were 66): only the few drawn once the page has settled, then none.
    await passSettling(page);
    const settled = await framesDrawn(page);
    expect(settled - idle).toBeLessThanOrEqual(MOST_SETTLING_FRAMES);
    await page.clock.fastForward(3000);
    expect(await framesDrawn(page)).toBe(settled);

    // The notice's Details opens the panel.
    const panel = page.getByRole("dialog", { name: "Document server" });
    expect(await panel.count()).toBe(0);
    await failure.getByRole("button", { name: "Details" }).click();
    await expect.poll(() => panel.count()).toBe(1);
    expect(await panel.getByRole("listitem").allTextContents()).toEqual(["✓colima is already installed. (done)", "✕Starting Docker... (failed)"]);
    expect(await panel.getByLabel("Last output lines").textContent()).toBe("booting 68\nbooting 69\nno VM");
    expect(await panel.textContent()).toContain("colima start failed: no VM");

    app!.answers.my_custom_command = { value: "[TENTATIVE NAME FOR FUNCTION] success" };
    app!.answers.run_onlyoffice_docker = { value: "c0ffee\n" };
    await panel.getByRole("button", { name: "Try again" }).click();
    // The splash's own request for the toolchain (still unanswered here, so it asked for nothing after it), then
    // the retry's two in their order.
    await expect.poll(() => setUpCalls(app!))
      .toEqual(["my_custom_command", "my_custom_command", "run_onlyoffice_docker"]);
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

  it("shows the running step's latest output live with how long it has run, and Cancel asks the host to stop", async () => {
    const page = await start();
    const step = "Downloading the document server (this can take several minutes)";
    await app!.emitHostEvent("provisioning", {
      ...installing(3, step),
      step_ms: 40000,
      installs: true,
      steps: [
        { command: "my_custom_command", label: "Installing the container tools", state: "done" },
        { command: "run_onlyoffice_docker", label: step, state: "running" },
      ],
    });
    // The first set-up opens the panel by itself.
    const panel = page.getByRole("dialog", { name: "Document server" });
    await expect.poll(() => panel.count()).toBe(1);
    for (let line = 1; line <= 8; line += 1) await app!.emitHostEvent("provisioning-output", { sequence: 3 + line, line: `layer ${line}: pulling` });
    await expect.poll(() => panel.getByLabel("Latest output").textContent()).toBe(
      ["layer 4: pulling", "layer 5: pulling", "layer 6: pulling", "layer 7: pulling", "layer 8: pulling"].join("\n"),
    );
    expect(await panel.getByRole("listitem").nth(1).textContent()).toBe(`…${step} (running)0:40`);
    await page.clock.runFor(2000);
    await expect.poll(() => panel.getByRole("listitem").nth(1).textContent()).toBe(`…${step} (running)0:42`);

    await panel.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => app!.calls.filter((call) => call.cmd === "provisioning_cancel").length).toBe(1);
    await app!.emitHostEvent("provisioning", { ...installing(20, step), status: "not_set_up", step: null, steps: [] });
    await expect.poll(() => statusButton(page).textContent()).toBe("Not set up");
    expect(await panel.getByRole("button", { name: "Set up documents" }).count()).toBe(1);
  });

  it("asks once before installing: Not now runs nothing and is not asked again; Set up documents asks, and Install sets up", async () => {
    const waiting = (sequence: number, consent: string) => ({
      ...installing(sequence, ""),
      status: "not_set_up",
      step: null,
      steps: [],
      consent,
      install: [
        { what: "Homebrew, the package manager", from: "its install script from https://example.test/install.sh" },
        { what: "colima, the container virtual machine", from: "the Homebrew package manager (brew install)" },
      ],
    });
    const page = await start({
      answers: { provisioning_status: { value: waiting(4, "unasked") }, provisioning_consent: { value: null }, my_custom_command: "no-answer" },
    });
    const question = page.getByRole("dialog", { name: "Install the document server's tools?" });
    await expect.poll(() => question.count()).toBe(1);
    expect(await question.getByRole("listitem").allTextContents()).toEqual([
      "Homebrew, the package managerfrom its install script from https://example.test/install.sh",
      "colima, the container virtual machinefrom the Homebrew package manager (brew install)",
    ]);
    const before = setUpCalls(app!).length;
    await question.getByRole("button", { name: "Not now" }).click();
    await expect.poll(() => question.count()).toBe(0);
    expect(app!.calls.filter((call) => call.cmd === "provisioning_consent").map((call) => call.answer)).toEqual(["not_now"]);
    // The host remembers the answer; its state says so, and the question stays away.
    await app!.emitHostEvent("provisioning", waiting(5, "not_now"));
    await page.clock.runFor(1000);
    expect(await question.count()).toBe(0);
    expect(setUpCalls(app!).length).toBe(before);

    await statusButton(page).click();
    await page.getByRole("dialog", { name: "Document server" }).getByRole("button", { name: "Set up documents" }).click();
    await expect.poll(() => question.count()).toBe(1);
    await question.getByRole("button", { name: "Install" }).click();
    await expect.poll(() => app!.calls.filter((call) => call.cmd === "provisioning_consent").map((call) => call.answer)).toEqual([
      "not_now",
      "install",
    ]);
    await expect.poll(() => setUpCalls(app!).length).toBe(before + 1);
    expect(await question.count()).toBe(0);
  });

  const serverFailed = (sequence: number, changes: Record<string, unknown>) => ({
    sequence,
    status: "failed",
    step: null,
    command: "run_onlyoffice_docker",
    steps: [{ command: "run_onlyoffice_docker", label: "Starting the document server", state: "failed" }],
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
