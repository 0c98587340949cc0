// Measures upload_file of the real host against curl -F and prints the figures. Run through run.sh.
import { execFile } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import { promisify } from "node:util";
import { setTimeout as sleep } from "node:timers/promises";

import { appHome } from "../../host/e2e/support/app_home.mjs";
import { childPids } from "../../host/e2e/support/desktop.mjs";
import { startExampleService } from "../../host/e2e/support/example_service.mjs";
import { invoke } from "../../host/e2e/support/page.mjs";
import { startDriver, waitFor } from "../../host/e2e/support/webdriver.mjs";
import { inTurns, sortedFigures } from "../host/measure.mjs";

const env = process.env;
const file = env.TESSARY_BENCH_FILE;
const size = statSync(file).size;
const runs = Number(env.TESSARY_BENCH_RUNS);
// The splash asks for provisioning when the page loads and gives way to the workspace once it has drawn; idle
// is measured once both have settled, or the upload would be measured against the start.
const SETTLE_MS = 10000;

const mib = (bytes) => (bytes / 1024 / 1024).toFixed(1);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const residentBytes = (pid) => Number(/^VmRSS:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/status`, "utf8"))[1]) * 1024;

// Samples the process's resident memory every 10 ms until `work` settles; returns its result and the peak.
async function peakWhile(pid, work) {
  let peak = residentBytes(pid);
  let done = false;
  const sampling = (async () => {
    while (!done) {
      peak = Math.max(peak, residentBytes(pid));
      await sleep(10);
    }
  })();
  const result = await work;
  done = true;
  await sampling;
  return { result, peak };
}

async function timed(work) {
  const start = performance.now();
  const result = await work;
  return { result, seconds: (performance.now() - start) / 1000 };
}

const service = await startExampleService({ keepBytes: 4096 });
const home = appHome("bench-documents");
const driver = await startDriver({ ...home.env, TESSARY_DOCUMENT_SERVER_URL: service.origin });
try {
  const session = await driver.newSession(env.TESSARY_APP);
  const [pid] = childPids(driver.pid);
  await session.command("POST", "/timeouts", { script: 600000 });
  await waitFor(async () => (await session.execute("return document.readyState")) === "complete", { what: "the page" });
  await sleep(SETTLE_MS);
  const idle = await peakWhile(pid, sleep(2000));

  const uploadThroughHost = async () => {
    const upload = await peakWhile(pid, timed(invoke(session, "upload_file", { filePath: file })));
    if (!upload.result.result.value) throw new Error(`upload_file failed: ${JSON.stringify(upload.result.result)}`);
    if (service.uploads.at(-1).parts[0]?.bytes !== size) throw new Error("the stand-in did not read the whole file");
    return { seconds: upload.result.seconds, peak: upload.peak };
  };
  const uploadThroughCurl = () =>
    timed(
      promisify(execFile)("curl", ["-sS", "-o", "/dev/null", "-F", `uploadedFile=@${file};type=text/plain`, `${service.origin}/example/upload`]),
    );
  // One upload each first, not counted: the file's pages come into the cache and the first connections of
  // both are made before anything is timed. Then the two take turns going first.
  await uploadThroughHost();
  await uploadThroughCurl();
  const [host, curl] = await inTurns(runs, uploadThroughHost, uploadThroughCurl);

  const throughput = (results) => mib(size / median(results.map((r) => r.seconds)));
  console.log(`Upload of a ${mib(size)} MiB file to a stand-in example service on loopback, median of ${runs} runs:`);
  console.log(`host RSS idle (peak over 2 s)     ${mib(idle.peak).padStart(8)} MiB`);
  console.log(`host RSS peak while uploading     ${mib(Math.max(...host.map((r) => r.peak))).padStart(8)} MiB ` +
    `(+${mib(Math.max(...host.map((r) => r.peak)) - idle.peak)} MiB)`);
  console.log(`upload_file throughput            ${throughput(host).padStart(8)} MiB/s ` +
    `(${(throughput(host) / throughput(curl)).toFixed(2)}× curl -F)`);
  console.log(`curl -F throughput                ${throughput(curl).padStart(8)} MiB/s`);
  // The stand-in's parser sets the pace for both, so single runs vary widely on a busy machine.
  const spread = (results) => sortedFigures(results.map((r) => r.seconds), 2);
  console.log(`seconds per upload, sorted          host: ${spread(host)}; curl: ${spread(curl)}`);
} finally {
  await driver.stop();
  await service.close();
}
