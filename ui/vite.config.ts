import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";

const root = fileURLToPath(new URL(".", import.meta.url));

export default defineConfig({
  root,
  base: "./",
  plugins: [react()],
  server: { port: 3000, strictPort: true },
  build: {
    outDir: fileURLToPath(new URL("../dist", import.meta.url)),
    emptyOutDir: true,
    // The host serves every file under its own name; short content hashes keep the names readable.
    assetsInlineLimit: 0,
    rollupOptions: {
      output: {
        entryFileNames: "assets/[name].[hash:8].js",
        chunkFileNames: "assets/[name].[hash:8].js",
        assetFileNames: "assets/[name].[hash:8][extname]",
      },
    },
  },
  test: {
    environment: "node",
    include: ["**/*.test.ts", "**/*.test.tsx"],
    exclude: ["node_modules/**", "e2e/**"],
    // The machine's two cores are shared with builds: a jsdom file's first render can take seconds.
    testTimeout: 20_000,
    // Most of a file's time is setting up jsdom, not testing; the default of one worker on two cores leaves one
    // idle, and threads start faster than forked processes.
    pool: "threads",
    maxWorkers: 2,
    minWorkers: 1,
  },
});
