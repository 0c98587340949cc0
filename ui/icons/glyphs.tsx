import type { ReactElement } from "react";

/** Colour handed to a glyph; glyphs with a fixed colour ignore it. */
export type Glyph = (color: string | undefined) => ReactElement;

const GREY = "#72777C";
const SKY = "#41B7EA";
const SEARCH_GREY = "#9B9D9F";

// Every glyph is drawn in a 24 × 24 view box and sized 100 % so that it fills the icon's box.
function svg(body: ReactElement): ReactElement {
  return (
    <svg viewBox="0 0 24 24" width="100%" height="100%" fill="none" xmlns="http://www.w3.org/2000/svg" aria-hidden="true">
      {body}
    </svg>
  );
}

/** A line drawing in one stroke colour. */
function stroked(color: string, body: ReactElement, fill = "none"): ReactElement {
  return svg(
    <g stroke={color} fill={fill} strokeWidth={1.5} strokeLinecap="round" strokeLinejoin="round">
      {body}
    </g>,
  );
}

/** A glyph whose stroke takes the icon's colour (grey when none is given). */
const follows =
  (body: ReactElement): Glyph =>
  (color) =>
    stroked(color ?? GREY, body);

const DOT_CENTRES: ReadonlyArray<readonly [number, number]> = [
  [9, 6], [15, 6],
  [9, 12], [15, 12],
  [9, 18], [15, 18],
];

const SUN_RAYS: ReadonlyArray<readonly [number, number, number, number]> = [
  [12, 2, 12, 4], [12, 20, 12, 22], [2, 12, 4, 12], [20, 12, 22, 12],
  [4.9, 4.9, 6.3, 6.3], [17.7, 17.7, 19.1, 19.1], [4.9, 19.1, 6.3, 17.7], [17.7, 6.3, 19.1, 4.9],
];

/** Glyphs by icon name. A new icon is one more entry here. */
export const GLYPHS: Readonly<Record<string, Glyph>> = {
  Home: follows(
    <>
      <path d="M3.5 10.5 12 3.5l8.5 7" />
      <path d="M5.5 9v11h13V9" />
      <path d="M10 20v-6h4v6" />
    </>,
  ),

  Keyboard: follows(
    <>
      <rect x={2.5} y={6} width={19} height={12} rx={2} />
      <path d="M6 10h.01M10 10h.01M14 10h.01M18 10h.01M8 14h8" />
    </>,
  ),
  Launch: follows(
    <>
      <rect x={3.5} y={3.5} width={7} height={7} rx={2} />
      <rect x={13.5} y={3.5} width={7} height={7} rx={2} />
      <rect x={3.5} y={13.5} width={7} height={7} rx={2} />
      <path d="M17 13.5v7M13.5 17h7" />
    </>,
  ),

  Overview: follows(
    <>
      <rect x={2.5} y={8.5} width={6} height={7} rx={1.5} />
      <rect x={15.5} y={3.5} width={6} height={6} rx={1.5} />
      <rect x={15.5} y={14.5} width={6} height={6} rx={1.5} />
      <path d="M8.5 12h3.5M12 6.5v11M12 6.5h3.5M12 17.5h3.5" />
    </>,
  ),

  Light: follows(
    <>
      <circle cx={12} cy={12} r={4.5} />
      {SUN_RAYS.map(([x1, y1, x2, y2]) => (
        <line key={`${x1}-${y1}`} x1={x1} y1={y1} x2={x2} y2={y2} />
      ))}
    </>,
  ),

  Moon: follows(<path d="M20.5 14.2A8.5 8.5 0 1 1 9.8 3.5a6.6 6.6 0 0 0 10.7 10.7z" />),

  Add: () =>
    stroked(
      SKY,
      <>
        <circle cx={12} cy={12} r={9} />
        <path d="M12 8v8M8 12h8" />
      </>,
    ),

  Search: () =>
    stroked(
      SEARCH_GREY,
      <>
        <circle cx={11} cy={11} r={6.5} />
        <path d="m16 16 4.5 4.5" />
      </>,
    ),

  Minus: () => stroked(GREY, <path d="M5 12h14" />),

  Palette: () =>
    stroked(
      GREY,
      <>
        <path
          fill="#FFFFFF"
          d="M12 3a9 9 0 1 0 0 18c1.1 0 1.8-.8 1.8-1.8 0-.5-.2-.9-.5-1.2-.3-.3-.5-.7-.5-1.2 0-1 .8-1.8 1.8-1.8H17a4 4 0 0 0 4-4C21 6.6 17 3 12 3z"
        />
        <circle cx={7.5} cy={11} r={1.2} />
        <circle cx={10} cy={7} r={1.2} />
        <circle cx={14.5} cy={7} r={1.2} />
        <circle cx={17} cy={10.5} r={1.2} />
      </>,
    ),

  Dots: () =>
    svg(
      <g fill={GREY}>
        {DOT_CENTRES.map(([cx, cy]) => (
          <circle key={`${cx}-${cy}`} cx={cx} cy={cy} r={1.6} />
        ))}
      </g>,
    ),

  CloseIcon: () =>
    svg(
      <path
        fill={GREY}
        d="M6.7 5.3 12 10.6l5.3-5.3 1.4 1.4-5.3 5.3 5.3 5.3-1.4 1.4-5.3-5.3-5.3 5.3-1.4-1.4 5.3-5.3-5.3-5.3z"
      />,
    ),

  ClockTime: () =>
    stroked(
      GREY,
      <>
        <path d="M10 20H5.5a2 2 0 0 1-2-2V6.5a2 2 0 0 1 2-2h12a2 2 0 0 1 2 2V10" />
        <path d="M3.5 9h16M8 2.5v4M15 2.5v4" />
        <circle cx={16.5} cy={16.5} r={4.5} />
        <path d="M16.5 14.5v2l1.5 1" />
      </>,
    ),

  IS: () =>
    stroked(
      GREY,
      <>
        <rect x={4.5} y={2.5} width={15} height={19} rx={2} />
        <path d="M8 7h8M8 11h8M8 15h4" />
        <path d="M14.5 17.5l1.5-2 1.5 1 1-1.5" />
      </>,
    ),

  PenEdit: () =>
    stroked(
      GREY,
      <>
        <path d="M15.5 4.5l4 4L8 20H4v-4z" />
        <path d="M13 7l4 4" />
      </>,
    ),

  Blueprint: () =>
    stroked(
      GREY,
      <>
        <path d="M3 6.5l6-2.5 6 2.5 6-2.5v13.5l-6 2.5-6-2.5-6 2.5z" />
        <path d="M9 4v13.5M15 6.5V20" />
      </>,
    ),

  NewPortal: () =>
    svg(
      <path
        fill={GREY}
        fillRule="evenodd"
        d="M12 2c4.4 0 8 4.5 8 10s-3.6 10-8 10-8-4.5-8-10S7.6 2 12 2zm0 2c-3.2 0-6 3.6-6 8s2.8 8 6 8 6-3.6 6-8-2.8-8-6-8zm-1 4h2v3h3v2h-3v3h-2v-3H8v-2h3z"
      />,
    ),

  OnlyOffice: () =>
    svg(
      <g fill={GREY}>
        <path d="M12 2.5 22 7l-10 4.5L2 7z" />
        <path opacity={0.75} d="m4.6 10.3 7.4 3.3 7.4-3.3L22 11.5 12 16 2 11.5z" />
        <path opacity={0.5} d="m4.6 14.8 7.4 3.3 7.4-3.3L22 16l-10 4.5L2 16z" />
      </g>,
    ),

  WebsiteIcon: () =>
    svg(
      <path
        fill={GREY}
        fillRule="evenodd"
        d="M12 2a10 10 0 1 1 0 20 10 10 0 0 1 0-20zm-1 2.1A8 8 0 0 0 4.1 11H8a15 15 0 0 1 3-6.9zm2 0A15 15 0 0 1 16 11h3.9A8 8 0 0 0 13 4.1zM14 11a13 13 0 0 0-2-5.6A13 13 0 0 0 10 11zm-4 2a13 13 0 0 0 2 5.6 13 13 0 0 0 2-5.6zm-5.9 0A8 8 0 0 0 11 19.9 15 15 0 0 1 8 13zm11.9 0a15 15 0 0 1-3 6.9 8 8 0 0 0 6.9-6.9z"
      />,
    ),

  OpenFileIcon: () =>
    svg(
      <path
        fill={GREY}
        d="M3 6a2 2 0 0 1 2-2h4.6l2 2H17a2 2 0 0 1 2 2v1H8.2a2 2 0 0 0-1.9 1.4L4 18.2V6zm3.6 5.1A1 1 0 0 1 7.6 10.4H21a1 1 0 0 1 1 1.3l-2.2 7.1a1.7 1.7 0 0 1-1.6 1.2H4.4a.7.7 0 0 1-.7-.9z"
      />,
    ),
};
