// Runs every test file here, `workers` at a time (the first argument), in an order that keeps the workers
// busy to the end: the longest files first, the short ones after, and last the file that leases the whole
// machine (it waits only for a short file still running beside it). Each file leases a display of its own
// (support/display_lease.mjs). Node's own --test would take the files in name order, whatever their length.
import { readdirSync } from "node:fs";
import { run } from "node:test";
import { spec, tap } from "node:test/reporters";
import { fileURLToPath } from "node:url";

const here = fileURLToPath(new URL(".", import.meta.url));
const LONGEST_FIRST = ["visual", "provisioning", "update", "package", "layout", "crash", "close", "popup_keys"];
const ALONE = ["start_picture"];

const names = readdirSync(here).filter((file) => file.endsWith(".test.mjs")).map((file) => file.slice(0, -".test.mjs".length));
const rest = names.filter((name) => !LONGEST_FIRST.includes(name) && !ALONE.includes(name)).sort();
const files = [...LONGEST_FIRST, ...rest, ...ALONE].filter((name) => names.includes(name)).map((name) => `${here}${name}.test.mjs`);

const stream = run({ files, concurrency: Number(process.argv[2] ?? 2) });
stream.on("test:fail", () => {
  process.exitCode = 1;
});
stream.compose(process.stdout.isTTY ? new spec() : tap).pipe(process.stdout);
