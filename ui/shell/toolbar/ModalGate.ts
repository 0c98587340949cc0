import { useCallback, useEffect, useSyncExternalStore } from "react";
import { Slot } from "../../slot";

/** Ids of the toolbar popups that share the one slot. */
export type ModalId = "appLauncherModal" | "themeModal" | "provisioningPanel" | "shortcutsModal" | "overviewModal";

/** The one slot of the page: the id of the popup that is open, or null. */
export const modalSlot = new Slot<ModalId | null>(null);

/** Opens a popup from outside its owner (a key press), under the gate's rule. */
export function openModal(id: ModalId): void {
  if (modalSlot.current === null) modalSlot.set(id);
}

export interface ModalGateValue {
  isOpen: boolean;
  openModal: () => void;
  closeModal: () => void;
  toggleModal: () => void;
}

/** At most one toolbar popup is open: a popup opens only while the slot is free or already its own. */
export function ModalGate(id: ModalId): ModalGateValue {
  const holder = useSyncExternalStore(modalSlot.subscribe, () => modalSlot.current);
  const isOpen = holder === id;

  const open = useCallback(() => openModal(id), [id]);
  const closeModal = useCallback(() => {
    if (modalSlot.current === id) modalSlot.set(null);
  }, [id]);
  const toggleModal = useCallback(() => {
    if (modalSlot.current === id) modalSlot.set(null);
    else openModal(id);
  }, [id]);

  // A popup whose owner goes away must not keep the slot from the others.
  useEffect(() => () => {
    if (modalSlot.current === id) modalSlot.set(null);
  }, [id]);

  return { isOpen, openModal: open, closeModal, toggleModal };
}
