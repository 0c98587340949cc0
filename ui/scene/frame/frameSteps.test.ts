import { describe, expect, it } from "vitest";
import { FrameSteps } from "./frameSteps";
import { TUNED_FRAME_S } from "./frameTime";

const done = false;

describe("FrameSteps", () => {
  it("runs camera, then planes by order, then root, whatever the registration order", () => {
    const steps = new FrameSteps<null>();
    const seen: string[] = [];
    const record = (name: string) => () => (seen.push(name), done);
    steps.register("root", 0, record("root"));
    steps.register("plane", 2, record("plane2"));
    steps.register("plane", 0, record("plane0"));
    steps.register("camera", 0, record("camera"));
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
      return done;
    });
    removeSecond = steps.register("plane", 1, () => (seen.push("second"), done));
    steps.run(null, 0);
    steps.run(null, 0);
    expect(seen).toEqual(["first", "second", "first"]);
    expect(steps.size).toBe(1);
  });

  it("asks for another frame while any step is active, runs the others all the same, and stops when all are done", () => {
    const steps = new FrameSteps<null>();
    let remaining = 3;
    let idleRuns = 0;
    steps.register("plane", 0, () => --remaining > 0); // an effect with three frames of work
    steps.register("root", 0, () => (idleRuns++, done));
    const answers: boolean[] = [];
    for (let i = 0; i < 4; i++) answers.push(steps.run(null, 0.016));
    expect(answers).toEqual([true, true, false, false]);
    expect(idleRuns).toBe(4);
  });
});

describe("FrameSteps frame time", () => {
  it("hands steps the time since the last frame while motion runs, and one tuned frame after a rest", () => {
    const steps = new FrameSteps<null>();
    const seen: number[] = [];
    let frames = 2;
    steps.register("camera", 0, (_s, dt) => (seen.push(dt), --frames > 0));
    steps.run(null, 9); // woken after nine seconds of rest
    steps.run(null, 0.05);
    steps.run(null, 4); // the glide ended in the frame before: this one starts afresh
    expect(seen).toEqual([TUNED_FRAME_S, 0.05, TUNED_FRAME_S]);
  });
});
