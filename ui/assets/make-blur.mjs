// Regenerates blur.png, the soft white card that portal previews are textured with:
// 1300 x 1300, opaque white in the middle, its alpha easing (smoothstep) to fully transparent at the
// edges. Run once with `node ui/assets/make-blur.mjs`; the PNG is committed.
import { deflateSync } from "node:zlib";
import { writeFileSync } from "node:fs";

const SIZE = 1300;
const SOLID = 0.35; // fraction of the half-width that stays fully opaque

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "ascii");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
};

const rows = Buffer.alloc(SIZE * (1 + SIZE * 4));
const half = SIZE / 2;
for (let y = 0; y < SIZE; y++) {
  const row = y * (1 + SIZE * 4);
  rows[row] = 0; // no filter
  for (let x = 0; x < SIZE; x++) {
    const r = Math.hypot(x + 0.5 - half, y + 0.5 - half) / half;
    const a = Math.min(Math.max(1 - (r - SOLID) / (1 - SOLID), 0), 1);
    const p = row + 1 + x * 4;
    rows.fill(255, p, p + 3);
    rows[p + 3] = Math.round(a * a * (3 - 2 * a) * 255);
  }
}

const header = Buffer.alloc(13);
header.writeUInt32BE(SIZE, 0);
header.writeUInt32BE(SIZE, 4);
header[8] = 8; // bit depth
header[9] = 6; // RGBA
const png = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk("IHDR", header),
  chunk("IDAT", deflateSync(rows, { level: 9 })),
  chunk("IEND", Buffer.alloc(0)),
]);
writeFileSync(new URL("./blur.png", import.meta.url), png);
