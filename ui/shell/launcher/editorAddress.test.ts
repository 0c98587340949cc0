import { afterEach, describe, expect, it, vi } from "vitest";
import { editorAddressPrefix, editorPrefixFrom } from "./editorAddress";

afterEach(() => vi.restoreAllMocks());

describe("editorAddressPrefix", () => {
  it.each([
    ["http://localhost", "http://localhost/example/editor?fileName="],
    ["http://127.0.0.1:8080/", "http://127.0.0.1:8080/example/editor?fileName="],
    ["https://docs.example//", "https://docs.example/example/editor?fileName="],
  ])("%s", (base, prefix) => expect(editorAddressPrefix(base)).toBe(prefix));
});

describe("editorPrefixFrom", () => {
  it.each([
    ["an address", () => Promise.resolve("http://docs:8080/"), "http://docs:8080/example/editor?fileName="],
    ["an empty answer", () => Promise.resolve(""), "http://localhost/example/editor?fileName="],
    ["an answer that is no text", () => Promise.resolve(null), "http://localhost/example/editor?fileName="],
    ["a failed call", () => Promise.reject("no host"), "http://localhost/example/editor?fileName="],
  ])("%s", async (_label, answer, prefix) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(editorPrefixFrom(answer())).resolves.toBe(prefix);
  });
});
