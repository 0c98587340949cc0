import { useRef } from "react";
import { watchOutsidePress } from "../../popups/watchOutsidePress";
import { ModalGate } from "../toolbar/ModalGate";
import { ToolbarButton } from "../toolbar/ToolbarButton";
import { lazyPart } from "../../lazyPart";

const ThemeMenu = lazyPart("The theme menu", () => import("./ThemeMenu").then((m) => m.ThemeMenu));

/** The toolbar's Theme entry: the button and, while open, the menu above it. */
export function ThemeMenuButton() {
  const { isOpen, toggleModal, closeModal } = ModalGate("themeModal");
  const wrapper = useRef<HTMLDivElement>(null);
  watchOutsidePress(wrapper, closeModal);
  return (
    <div ref={wrapper} style={{ position: "relative" }}>
      {isOpen && <ThemeMenu onClose={closeModal} />}
      <ToolbarButton icon="Light" text="Theme" activeState={isOpen} onClick={toggleModal} />
    </div>
  );
}
