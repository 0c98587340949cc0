import { describe, expect, it } from "vitest";
import { createAppStore, memoryStorage } from "../../store";
import { PlanesFrame } from "./planesFrame";

describe("PlanesFrame", () => {
  it("publishes the last plane's speed factor once per frame, and a repeated frame changes nothing", () => {
    const store = createAppStore(memoryStorage());
    const frame = new PlanesFrame();
    let changes = 0;
    store.subscribe(() => changes++);
    for (let i = 0; i < 3; i++) {
      frame.sayFactor(0.4); // planes nearer and farther have their say, in list order
      frame.sayFactor(0.7);
      frame.end(store.dispatch);
    }
    expect(store.getState().navigation.speedFactorCam).toBe(0.7);
    expect(changes).toBe(1);

    const before = store.getState();
    frame.end(store.dispatch); // a frame in which no plane moved forward
    expect(store.getState()).toBe(before);
  });
});
