import { useRef, type MouseEvent, type PointerEvent } from "react";
import type { DragEvent } from "./drag/planeMotion";
import { resizeHover } from "./drag/resizeHover";

const suppress = (event: MouseEvent) => event.preventDefault();

/**
 * The title bar's drag area (its left five sixths): turns a press, the moves while it is held and
 * the release into one drag gesture, the pointer held captured so the drag goes on beyond the bar.
 */
export function DragArea({ onDrag }: { onDrag: (event: DragEvent) => void }) {
  const lastY = useRef(0);
  const send = (event: PointerEvent, first: boolean, down: boolean) => {
    event.stopPropagation();
    const dy = first ? 0 : event.clientY - lastY.current;
    lastY.current = event.clientY;
    // The event's own modifier state: a key-up lost to a focus change cannot leave Control held.
    onDrag({ x: event.clientX, y: event.clientY, dy, first, down, control: event.ctrlKey });
  };
  const end = (event: PointerEvent<HTMLDivElement>) => {
    if (!event.currentTarget.hasPointerCapture(event.pointerId)) return;
    event.currentTarget.releasePointerCapture(event.pointerId);
    send(event, false, false);
  };
  return (
    <div
      data-drag-area
      style={{ position: "absolute", top: 0, left: 0, width: `${(5 / 6) * 100}%`, height: "100%" }}
      onContextMenu={suppress}
      onPointerDown={(event) => {
        // Left to go on to the scene, whose resize handle under the pointer takes it.
        if (event.button !== 0 || resizeHover.active) return;
        event.currentTarget.setPointerCapture(event.pointerId);
        send(event, true, true);
      }}
      onPointerMove={(event) => {
        if (event.currentTarget.hasPointerCapture(event.pointerId)) send(event, false, true);
      }}
      onPointerUp={end}
      onPointerCancel={end}
    />
  );
}
