// The scene's one reader of page input. Every window plane, the camera, the resize of a window and
// the scene's own element read the pointer, the wheel, the buttons and the modifier keys here; none
// of them listens to the page itself, so the page's listeners do not grow with the number of windows.

/** The page pointer in CSS pixels (client coordinates). */
export interface PagePointer {
  x: number;
  y: number;
}

type Listener<Of extends Event = Event> = (event: Of) => void;

/**
 * Events that carry the pointer, buttons and modifier keys; what `take` reads. Presses and releases
 * are told from the mouse events, which follow the pointer events' whole dispatch: a title-bar drag
 * has taken its release (pointer up) before anyone hears that the button went up.
 */
export const INPUT_EVENTS = [
  "wheel",
  "pointerdown",
  "pointermove",
  "pointerup",
  "pointerout",
  "mousedown",
  "mouseup",
  "keydown",
  "keyup",
  "blur",
] as const;

interface InputEvent extends Event {
  clientX?: number;
  clientY?: number;
  buttons?: number;
  ctrlKey?: boolean;
  shiftKey?: boolean;
  altKey?: boolean;
  metaKey?: boolean;
  relatedTarget?: EventTarget | null;
}

/** Pointer, buttons and modifier keys as the page's latest input left them. */
export class SceneInput {
  /** Where the pointer is over the page; null once it left the page or the page lost focus. */
  pointer: PagePointer | null = null;
  /** Mouse buttons held, as the events' `buttons` bit set (1 the primary button). */
  buttons = 0;
  /** From a press of a mouse button in the page until a release in the page, or until the page loses focus. */
  pressed = false;
  /** Presses and releases taken so far: tells whether one came since a given moment. */
  pressChanges = 0;
  control = false;
  shift = false;
  alt = false;
  meta = false;
  private readonly pressListeners = new Set<Listener>();
  private readonly moveListeners = new Set<Listener>();
  private readonly releaseListeners = new Set<Listener>();
  private readonly wheelListeners = new Set<Listener<WheelEvent>>();

  /** Takes one page event (seen in the capture phase, so that no handler can hide it). */
  take(event: InputEvent): void {
    if (typeof event.ctrlKey === "boolean") {
      // Every event says which modifiers are down: a key-up lost to a focus change cannot leave one held.
      this.control = event.ctrlKey;
      this.shift = event.shiftKey === true;
      this.alt = event.altKey === true;
      this.meta = event.metaKey === true;
    }
    if (typeof event.buttons === "number") this.buttons = event.buttons;
    switch (event.type) {
      case "pointerdown":
      case "pointerup":
        this.pointerAt(event);
        break;
      case "pointermove":
        this.pointerAt(event);
        notify(this.moveListeners, event);
        break;
      case "mousedown":
        this.pressChangedTo(true);
        notify(this.pressListeners, event);
        break;
      case "mouseup":
        this.pressChangedTo(false);
        notify(this.releaseListeners, event);
        break;
      case "pointerout":
        // Out of the page, not into one of its elements or embedded frames.
        if (!event.relatedTarget) this.pointer = null;
        break;
      case "blur":
        // Focus events do not bubble, but the capture phase sees every element's; only the page's
        // own (fired at the window the input is read from) counts.
        if (event.target === event.currentTarget) this.lost();
        break;
    }
  }

  /**
   * Takes a wheel turn in the bubble phase, from a listener that is not passive: a subscriber may
   * keep it from the page (a pinch must not zoom the page), and a handler that stops it hides it.
   */
  takeWheel(event: WheelEvent): void {
    notify(this.wheelListeners, event);
  }

  /** Called at every press of a mouse button anywhere in the page (not inside embedded pages), with its event; returns the unsubscribe. */
  onPress(listener: Listener): () => void {
    return subscribe(this.pressListeners, listener);
  }

  /** Called at every pointer move over the page, after `pointer` has taken it. */
  onMove(listener: Listener): () => void {
    return subscribe(this.moveListeners, listener);
  }

  /** Called at every release of a mouse button anywhere in the page. */
  onRelease(listener: Listener): () => void {
    return subscribe(this.releaseListeners, listener);
  }

  /** Called at every wheel turn over the page (not over embedded pages) that no handler stopped. */
  onWheel(listener: Listener<WheelEvent>): () => void {
    return subscribe(this.wheelListeners, listener);
  }

  private pressChangedTo(pressed: boolean): void {
    this.pressed = pressed;
    this.pressChanges += 1;
  }

  private pointerAt(event: InputEvent): void {
    if (typeof event.clientX === "number" && typeof event.clientY === "number") this.pointer = { x: event.clientX, y: event.clientY };
  }

  /** The page lost focus: no key or button is known to be held, and nothing may scroll on a pointer that is gone. */
  private lost(): void {
    this.pointer = null;
    this.buttons = 0;
    this.pressed = false;
    this.control = this.shift = this.alt = this.meta = false;
  }
}

function notify<Of extends Event>(listeners: Set<Listener<Of>>, event: Of): void {
  for (const listener of listeners) listener(event);
}

function subscribe<Of extends Event>(listeners: Set<Listener<Of>>, listener: Listener<Of>): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
