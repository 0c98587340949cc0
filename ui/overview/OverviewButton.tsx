import { lazyPart } from "../lazyPart";
import { ModalGate } from "../shell/toolbar/ModalGate";
import { ToolbarButton } from "../shell/toolbar/ToolbarButton";

const Overview = lazyPart("The overview", () => import("./Overview").then((m) => m.Overview));

/** The toolbar's Overview button and the overview it opens (so does Shift+3); nothing of it exists while closed. */
export function OverviewButton() {
  const { isOpen, closeModal, toggleModal } = ModalGate("overviewModal");
  return (
    <div>
      {isOpen && <Overview onClose={closeModal} />}
      <ToolbarButton icon="Overview" text="Overview" activeState={isOpen} onClick={toggleModal} />
    </div>
  );
}
