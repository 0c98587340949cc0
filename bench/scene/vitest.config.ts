import { defineConfig } from "vitest/config";
import { fileURLToPath } from "node:url";

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  test: {
    environment: "node",
    include: ["scene.bench.ts"],
    pool: "forks",
    poolOptions: { forks: { singleFork: true } },
    testTimeout: 900_000,
    hookTimeout: 120_000,
  },
});
