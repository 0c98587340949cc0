import { describe, expect, it } from "vitest";
import { HOST_EVENT_TYPE, onHostEvent, readHostEvent } from "./hostEvents";

describe("host events", () => {
  it("reads only well-formed event texts", () => {
    const cases: [unknown, ReturnType<typeof readHostEvent>][] = [
      ['{"name":"update","detail":{"step":"Verifying"}}', { name: "update", detail: { step: "Verifying" } }],
      ['{"name":"update"}', { name: "update", detail: null }],
      [{ name: "update" }, null],
      ['{"name":7}', null],
      ["[1]", null],
      ["null", null],
      ['{"name":"upd', null],
      [null, null],
    ];
    for (const [detail, expected] of cases) expect({ detail, read: readHostEvent(detail) }).toEqual({ detail, read: expected });
  });

  it("hands each subscriber the events of its name until it unsubscribes", () => {
    const target = new EventTarget();
    const seen: unknown[] = [];
    const stop = onHostEvent("provisioning", (detail) => seen.push(detail), target);
    const send = (text: unknown) => target.dispatchEvent(new CustomEvent(HOST_EVENT_TYPE, { detail: text }));
    send('{"name":"provisioning","detail":1}');
    send('{"name":"update","detail":2}');
    send("not json");
    stop();
    send('{"name":"provisioning","detail":3}');
    expect(seen).toEqual([1]);
  });
});
