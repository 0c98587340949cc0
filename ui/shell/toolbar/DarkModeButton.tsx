import { useAppDispatch, useAppSelector } from "../../store/hooks";
import { chooseTheme } from "../theme/themeThunks";
import { ToolbarButton } from "./ToolbarButton";

/** The moon button: switches the dark theme on and off, and shows pressed while it is on. */
export function DarkModeButton() {
  const dispatch = useAppDispatch();
  const dark = useAppSelector((state) => state.main.theme === "dark");
  return <ToolbarButton icon="Moon" text="Dark mode" activeState={dark} onClick={() => dispatch(chooseTheme(dark ? "light" : "dark"))} />;
}
