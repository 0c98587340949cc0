import { describe, expect, it } from "vitest";
import { formatBytes, progressLabel, progressShare, readUpdateProgress } from "./updateProgress";

describe("update progress", () => {
  it.each([
    [{ step: "downloading", received: 1500, total: 3_000_000 }, "Downloading 1.5 kB of 3.0 MB", 0.0005],
    [{ step: "downloading", received: 0, total: 1_073_741_824 }, "Downloading 0 B of 1.1 GB", 0],
    [{ step: "downloading", received: 900, total: 500 }, "Downloading 500 B of 500 B", 1],
    [{ step: "downloading" }, "Downloading", 0],
    [{ step: "downloading", received: -1, total: 10 }, "Downloading", 0],
    [{ step: "downloading", received: 5, total: 0 }, "Downloading", 0],
    [{ step: "verifying", received: 5, total: 10 }, "Verifying", 1],
    [{ step: "installing" }, "Installing", 1],
    [{ step: "restarting" }, "Restarting", 1],
  ])("%j reads as %s", (detail, label, share) => {
    const progress = readUpdateProgress(detail)!;
    expect(progressLabel(progress)).toBe(label);
    expect(progressShare(progress)).toBeCloseTo(share);
  });

  it.each([[null], ["downloading"], [{ step: "unpacking" }], [{}], [[1, 2]]])("%j is no progress", (detail) => {
    expect(readUpdateProgress(detail)).toBeNull();
  });

  it.each([
    [0, "0 B"],
    [999, "999 B"],
    [1000, "1.0 kB"],
    [999_999, "1.0 MB"],
    [12_345_678, "12.3 MB"],
    [5_000_000_000, "5.0 GB"],
  ])("%d bytes read as %s", (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });
});
