import { describe, expect, it } from "vitest";
import { checkShortcut } from "./shortcutCheck";

const taken = (title: string) => title === "Google";

describe("checkShortcut", () => {
  it.each([
    ["", "http://localhost:6000/", "title", "Give the shortcut a title."],
    ["   ", "http://localhost:6000/", "title", "Give the shortcut a title."],
    ["Google", "http://localhost:6000/", "title", 'There is already an app called "Google". Choose another title.'],
    ["Wiki", " ", "address", "Give the application's address, such as http://localhost:5913/"],
    ["Wiki", "localhost:6000", "address", "The address must start with http:// or https://, such as http://localhost:5913/"],
    ["Wiki", "ftp://localhost/", "address", "The address must start with http:// or https://, such as http://localhost:5913/"],
    ["Wiki", "javascript:alert(1)", "address", "The address must start with http:// or https://, such as http://localhost:5913/"],
    ["Wiki", "http://", "address", "The address must start with http:// or https://, such as http://localhost:5913/"],
  ])("refuses title %j with address %j", (title, address, field, problem) => {
    expect(checkShortcut(title, address, taken)).toEqual({ ok: false, field, problem });
  });

  it("takes a title and a web address, without the spaces around them", () => {
    expect(checkShortcut("  Wiki ", " https://wiki.localhost:8443/start ", taken)).toEqual({
      ok: true,
      shortcut: { title: "Wiki", address: "https://wiki.localhost:8443/start" },
    });
  });
});
