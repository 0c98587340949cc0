import "./spinner.css";

/**
 * Three concentric open arcs ticking round, the middle one the other way: an eighth of a turn four times a
 * second. Each arc is an element of its own turned by a transform animation, so no tick paints the page
 * again; but without a GPU the web engine composites the whole window in software for every change of the
 * picture, about 45 ms of CPU each, so a smooth turn (60 changes a second) cost more than a core, and four a
 * second cost a fifth of one.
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
