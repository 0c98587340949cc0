import { it } from "vitest";
import { openApp } from "./harness/app";

it("explore", async () => {
  const app = await openApp({ probe: true });
  const errors: string[] = [];
  app.page.on("pageerror", (e) => errors.push(String(e)));
  const page = app.page;
  const probe = () => page.evaluate(() => ({ cam: window.__TESSARY_TEST_PROBE__!.camera(), ws: window.__TESSARY_TEST_PROBE__!.state().windows3d.activeWS, rk: window.__TESSARY_TEST_PROBE__!.state().windows3d.raycastWindowWorkspaceKey, mv: window.__TESSARY_TEST_PROBE__!.state().navigation.isCameraMove, sf: window.__TESSARY_TEST_PROBE__!.state().navigation.speedFactorCam }));
  try {
    await page.waitForTimeout(8000);
    await page.mouse.move(640, 400);
    console.log(JSON.stringify(await probe()));
    for (let i = 0; i < 12; i++) {
      await page.keyboard.down("Control");
      await page.mouse.wheel(0, -100);
      await page.keyboard.up("Control");
      await page.waitForTimeout(1500);
      console.log(JSON.stringify(await probe()));
    }
    for (let i = 0; i < 4; i++) {
      await page.keyboard.down("Control");
      await page.mouse.wheel(0, 100);
      await page.keyboard.up("Control");
      await page.waitForTimeout(1500);
      console.log(JSON.stringify(await probe()));
    }
    console.log("ERR", errors.join("\n"));
    console.log(app.consoleLines.filter((l) => !l.includes("GL Driver")).join("\n"));
    await page.screenshot({ path: "/tmp/c2/shot2.png" });
  } finally {
    await app.close();
  }
});
