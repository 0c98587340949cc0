import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

// Browser tests: one at a time (two cores, software WebGL), with room for slow software frames.
export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  test: {
    environment: "node",
    include: ["**/*.e2e.ts"],
    pool: "forks",
    fileParallelism: false,
    poolOptions: { forks: { singleFork: true } },
    testTimeout: 120_000,
    hookTimeout: 120_000,
  },
});
