import type { ConstColors, ThemeColors } from "../../store";

/** The custom theme: the top colour plain over the upper half, blending into the bottom colour. */
export function customGradient({ top, bot }: ThemeColors): string {
  return `linear-gradient(180deg, ${top} 0%, ${top} 50%, ${bot} 100%)`;
}

/** The background of a fixed theme, or null for a name that is not one. */
export function fixedThemeBackground(theme: string, constColors: ConstColors): string | null {
  if (theme === "light") return constColors.light;
  if (theme === "dark") return constColors.dark;
  return null;
}

/** The page background shows behind the transparent scene. */
export function setPageBackground(background: string): void {
  document.body.style.background = background;
}
