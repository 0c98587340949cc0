import { describe, expect, it } from "vitest";
import { FrameSteps } from "./frameSteps";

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
