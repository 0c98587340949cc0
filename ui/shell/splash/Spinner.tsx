import "./spinner.css";

/**
 * Three concentric open arcs turning: the outer and inner clockwise once every 2 s, the middle one the
 * other way once a second. Each arc is an element of its own turned by a transform animation, which the
 * compositor runs without painting the page again at every display refresh; an animated vector drawing
 * would be painted anew each frame.
 */
export function Spinner({ label }: { label: string }) {
  return (
    <div className="splash-spinner" role="status" aria-label={label}>
      <div className="splash-spinner__arc splash-spinner__arc--outer" />
      <div className="splash-spinner__arc splash-spinner__arc--middle" />
      <div className="splash-spinner__arc splash-spinner__arc--inner" />
    </div>
  );
}
