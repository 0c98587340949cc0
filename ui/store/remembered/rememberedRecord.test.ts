import { describe, expect, it } from "vitest";
import { newWindowKey } from "./rememberedRecord";

describe("newWindowKey", () => {
  it("covers 100 to 10000, both ends included", () => {
    expect(newWindowKey(() => 0)).toBe(100);
    expect(newWindowKey(() => 0.999999999)).toBe(10000);
    expect(newWindowKey(() => 0.5)).toBe(5050);
  });
});
