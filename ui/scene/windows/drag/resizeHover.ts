// Whether the pointer rests on a window's resize handle, as the scene's last hit test found. Half of each
// handle lies over the window's title bar, whose drag area would take the press first (the page hears
// it before the scene's hit test does): a press there belongs to the handle.
let over = false;

export const resizeHover = {
  get active(): boolean {
    return over;
  },
  set(value: boolean): void {
    over = value;
  },
};
