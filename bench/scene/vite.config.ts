import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const BENCH_PAGE_DIR = join(tmpdir(), "tessary-scene-bench-page");

export default defineConfig({
  root: fileURLToPath(new URL("./page", import.meta.url)),
  base: "./",
  plugins: [react()],
  logLevel: "warn",
  build: { outDir: BENCH_PAGE_DIR, emptyOutDir: true, chunkSizeWarningLimit: 4096 },
});
