import { useEffect, useState } from "react";

/**
 * How long the running step has run, in ms, for a step that began at `since` (performance.now()), or null.
 * It ticks once a second only while `shown` and a step runs: an idle page draws nothing for it.
 */
export function useStepClock(since: number | null, shown: boolean): number | null {
  const [now, setNow] = useState(() => performance.now());
  useEffect(() => {
    if (since === null || !shown) return;
    setNow(performance.now());
    const ticker = setInterval(() => setNow(performance.now()), 1000);
    return () => clearInterval(ticker);
  }, [since, shown]);
  return since === null ? null : now - since;
}
