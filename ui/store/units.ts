/** CSS pixels of window content per scene unit: sizes the store and the layout compute convert with it. */
export const UNIT_SCALE = 483;
