import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

// Browser tests: two files at a time, each with a browser of its own. A test spends most of its time waiting on
// the page (the page's clock is the test's, so a slow frame changes no result), which leaves room on two cores
// for a second browser; there is room for slow software frames all the same.
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  test: {
    environment: "node",
    include: ["**/*.e2e.ts"],
    pool: "forks",
    fileParallelism: true,
    poolOptions: { forks: { maxForks: 2, minForks: 1 } },
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
