import type { ReactElement } from "react";

/** Colour handed to a glyph; glyphs with a fixed colour ignore it. */
export type Glyph = (color: string | undefined) => ReactElement;

const GREY = "#72777C";

// Every glyph is drawn in a square view box and sized 100 % so that it fills the icon's box.
function svg(viewBox: string, body: ReactElement): ReactElement {
  return (
    <svg viewBox={viewBox} width="100%" height="100%" fill="none" xmlns="http://www.w3.org/2000/svg" aria-hidden="true">
      {body}
    </svg>
  );
}

const DOT_CENTRES: ReadonlyArray<readonly [number, number]> = [
  [9, 6], [15, 6],
  [9, 12], [15, 12],
  [9, 18], [15, 18],
];

/** Glyphs by icon name. A new icon is one more entry here. */
export const GLYPHS: Readonly<Record<string, Glyph>> = {
  Dots: () =>
    svg(
      "0 0 24 24",
      <g fill={GREY}>
        {DOT_CENTRES.map(([cx, cy]) => (
          <circle key={`${cx}-${cy}`} cx={cx} cy={cy} r={1.6} />
        ))}
      </g>,
    ),

  CloseIcon: () =>
    svg(
      "0 0 24 24",
      <path
        fill={GREY}
        d="M6.7 5.3 12 10.6l5.3-5.3 1.4 1.4-5.3 5.3 5.3 5.3-1.4 1.4-5.3-5.3-5.3 5.3-1.4-1.4 5.3-5.3-5.3-5.3z"
      />,
    ),

  Palette: () =>
    svg(
      "0 0 24 24",
      <g stroke={GREY} strokeWidth={1.5} strokeLinecap="round" strokeLinejoin="round">
        <path
          fill="#FFFFFF"
          d="M12 3a9 9 0 1 0 0 18c1.1 0 1.8-.8 1.8-1.8 0-.5-.2-.9-.5-1.2-.3-.3-.5-.7-.5-1.2 0-1 .8-1.8 1.8-1.8H17a4 4 0 0 0 4-4C21 6.6 17 3 12 3z"
        />
        <circle cx={7.5} cy={11} r={1.2} />
        <circle cx={10} cy={7} r={1.2} />
        <circle cx={14.5} cy={7} r={1.2} />
        <circle cx={17} cy={10.5} r={1.2} />
      </g>,
    ),
};
