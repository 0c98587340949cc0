import { callHost } from "../bridge/commands";
import { onHostEvent } from "../bridge/hostEvents";
import { isUnderWay, NOT_SET_UP, SET_UP, retryCommands, withOutputLine, withState, type ProvisioningState } from "./provisioningState";

/**
 * The page's view of provisioning, outside the store: every store change may draw a frame of the scene, and
 * a program's output can bring many lines a second. Components read it through useSyncExternalStore.
 */
class ProvisioningWatch {
  private state: ProvisioningState = NOT_SET_UP;
  private readonly listeners = new Set<() => void>();
  private watching = false;

  current = (): ProvisioningState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /**
   * Listens to the host's events, then asks for the state as it is: events sent before the page listened
   * are in that answer. Once per page.
   */
  start(target: EventTarget = document): void {
    if (this.watching) return;
    this.watching = true;
    onHostEvent("provisioning", (detail) => this.set(withState(this.state, detail, performance.now())), target);
    onHostEvent("provisioning-output", (detail) => this.set(withOutputLine(this.state, detail)), target);
    callHost("provisioning_status")
      .then((answer) => this.set(withState(this.state, answer, performance.now())))
      .catch((error: unknown) => console.error("provisioning_status failed:", error));
  }

  /** Resolves once provisioning is no longer under way (at once when it is not). */
  settled(): Promise<void> {
    if (!isUnderWay(this.state)) return Promise.resolve();
    return new Promise((resolve) => {
      const stop = this.subscribe(() => {
        if (isUnderWay(this.state)) return;
        stop();
        resolve();
      });
    });
  }

  /**
   * Whether documents must wait: provisioning is under way. A server that was ready is asked again first,
   * since it may have stopped since; one found unhealthy is under way again.
   */
  async underWayNow(): Promise<boolean> {
    if (this.state.status === "ready") {
      try {
        this.set(withState(this.state, await callHost("provisioning_check")));
      } catch (error: unknown) {
        console.error("provisioning_check failed:", error);
      }
    }
    return isUnderWay(this.state);
  }

  /** Replaces the container in the way with the application's own; the outcome shows in the state. */
  async replaceContainer(): Promise<void> {
    try {
      await callHost("provisioning_replace_container");
    } catch (error: unknown) {
      console.error("provisioning_replace_container failed:", error);
    }
  }

  /** Runs the failed command again, and what follows it; their outcome shows in the state. */
  async tryAgain(): Promise<void> {
    for (const command of retryCommands(this.state)) {
      try {
        await callHost(command);
      } catch (error: unknown) {
        console.error(`${command} failed:`, error);
        return;
      }
    }
  }

  /** Installs what is missing and starts the document server, in their order; the outcome shows in the state. */
  async setUp(): Promise<void> {
    for (const command of SET_UP) {
      try {
        await callHost(command);
      } catch (error: unknown) {
        console.error(`${command} failed:`, error);
        return;
      }
    }
  }

  /** Stops what runs; the state goes back to not set up. */
  cancel(): void {
    callHost("provisioning_cancel").catch((error: unknown) => console.error("provisioning_cancel failed:", error));
  }

  /**
   * The user's answer to installing, which the host remembers; "install" sets up at once. Rejects when the
   * answer could not be remembered (it holds for this run all the same).
   */
  async answer(consent: "install" | "not_now"): Promise<void> {
    try {
      await callHost("provisioning_consent", { answer: consent });
    } finally {
      if (consent === "install") void this.setUp();
    }
  }

  private set(next: ProvisioningState): void {
    if (next === this.state) return;
    this.state = next;
    for (const listener of [...this.listeners]) listener();
  }
}

export const provisioningWatch = new ProvisioningWatch();
