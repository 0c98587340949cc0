import { describe, expect, it } from "vitest";
import { FrameSteps } from "./frameSteps";

describe("FrameSteps", () => {
  it("runs camera, then planes by order, then root, whatever the registration order", () => {
    const steps = new FrameSteps<null>();
    const seen: string[] = [];
    steps.register("root", 0, () => seen.push("root"));
    steps.register("plane", 2, () => seen.push("plane2"));
    steps.register("plane", 0, () => seen.push("plane0"));
    steps.register("camera", 0, () => seen.push("camera"));
    steps.run(null, 0.016);
    expect(seen).toEqual(["camera", "plane0", "plane2", "root"]);
  });

  it("drops a removed step, also one removed while the frame runs", () => {
    const steps = new FrameSteps<null>();
    const seen: string[] = [];
    let removeSecond = () => {};
    steps.register("plane", 0, () => {
      seen.push("first");
      removeSecond();
    });
    removeSecond = steps.register("plane", 1, () => seen.push("second"));
    steps.run(null, 0);
    steps.run(null, 0);
    expect(seen).toEqual(["first", "second", "first"]);
    expect(steps.size).toBe(1);
  });
});
