import type { CSSProperties } from "react";
import { GLYPHS } from "./glyphs";

export interface IconProps {
  /** Name of a glyph of the icon set; an unknown name leaves the box empty. */
  icon: string;
  /** Side of the square box in pixels (or any CSS length); `style` may override width and height. */
  size?: number | string;
  style?: CSSProperties;
  className?: string;
  /** Rotation of the whole box in degrees. */
  rotate?: number;
  /** Stroke colour for glyphs that follow the icon's colour. */
  color?: string;
  /**
   * Beside a label or inside a named control: hidden from assistive technology, which would
   * otherwise read the icon's name before the label ("Home Home").
   */
  decorative?: boolean;
}

export function Icon({ icon, size = 24, style, className, rotate, color, decorative = false }: IconProps) {
  const glyph = Object.hasOwn(GLYPHS, icon) ? GLYPHS[icon] : undefined;
  return (
    <div
      {...(decorative ? { "aria-hidden": true } : { role: "img", "aria-label": icon })}
      className={className}
      style={{
        width: size,
        height: size,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        flexShrink: 0,
        ...(rotate !== undefined && { transform: `rotate(${rotate}deg)` }),
        ...style,
      }}
    >
      {glyph?.(color)}
    </div>
  );
}
