import { useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { shownTitle, type WindowRecord } from "../store";
import { useAppSelector, useAppStore } from "../store/hooks";
import { returnFocus } from "../popups/focusReturn";
import { useSceneHandles } from "../scene/sceneHandles";
import { portalTitle } from "../scene/windows/portalTitle";
import { goThere, workspaceNodes } from "./goThere";
import { miniatureArea, miniatures, portalLinks, tileLayout, type Miniature } from "./overviewLayout";
import { movedTo, overviewItems, type OverviewItem } from "./overviewNavigation";
import "./overview.css";

/** Room round the tiles, and between them. */
const MARGIN_PX = 32;
const GAP_PX = 48;

/** Marks the workspace on display, on its tile and in its name. */
const HERE = "you are here";

const windowCount = (n: number) => (n === 1 ? "1 window" : `${n} windows`);
const workspaceCount = (n: number) => (n === 1 ? "1 workspace" : `${n} workspaces`);

const pageArea = () => ({ width: Math.max(0, window.innerWidth - 2 * MARGIN_PX), height: Math.max(0, window.innerHeight - 2 * MARGIN_PX) });

/**
 * Every workspace at once, as a tree: a tile per workspace with its windows drawn small at their
 * places and its portals linked to the tiles they lead to. A modal dialog of the page's own; the
 * keyboard moves between workspaces and windows (see movedTo), Enter or a click goes there, Escape
 * closes it and leaves everything as it was. Drawn once from the records; nothing runs while it is open.
 */
export function Overview({ onClose }: { onClose: () => void }) {
  const store = useAppStore();
  const scene = useSceneHandles();
  const dialog = useRef<HTMLDialogElement>(null);
  const workspaces = useAppSelector((state) => state.windows3d.workspaces);
  const activeWS = useAppSelector((state) => state.windows3d.activeWS);
  const sizes = useAppSelector((state) => state.windows3d.sizes);
  const unitScale = useAppSelector((state) => state.windows3d.unitScale);
  const firstPortalTitleBar = useAppSelector((state) => state.settings.params.firstPortalTitleBar);
  const secondPortalTitleBar = useAppSelector((state) => state.settings.params.secondPortalTitleBar);
  const titles = useMemo(() => ({ firstPortalTitleBar, secondPortalTitleBar }), [firstPortalTitleBar, secondPortalTitleBar]);
  const [area, setArea] = useState(pageArea);

  const nodes = useMemo(() => workspaceNodes(store.getState()), [store, workspaces, titles]);
  const items = useMemo(() => overviewItems(nodes), [nodes]);
  const tiles = useMemo(() => tileLayout(nodes, area, GAP_PX), [nodes, area]);
  const drawn = useMemo(
    () => new Map(nodes.map((n) => [n.index, miniatures(n.windows, sizes, unitScale, miniatureArea(tiles.get(n.index)!))] as const)),
    [nodes, tiles, sizes, unitScale],
  );
  const links = useMemo(() => portalLinks(nodes, tiles, drawn), [nodes, tiles, drawn]);
  const titleOf = (w: WindowRecord) => (w.type === "portal" ? portalTitle(w, titles) : shownTitle(w));

  // The keyboard starts on the active window of the workspace on display, else on that workspace.
  const [at, setAt] = useState(() => {
    const active = workspaces[activeWS]?.activeWindowId;
    const onWindow = items.findIndex((i) => i.kind === "window" && i.id === active);
    return onWindow >= 0 ? onWindow : Math.max(0, items.findIndex((i) => i.kind === "workspace" && i.workspace === activeWS));
  });
  const elements = useRef<(HTMLElement | null)[]>([]);

  useEffect(() => {
    const opener = document.activeElement;
    dialog.current?.showModal();
    elements.current[at]?.focus({ preventScroll: true });
    const onResize = () => setArea(pageArea());
    window.addEventListener("resize", onResize);
    return () => {
      window.removeEventListener("resize", onResize);
      returnFocus(opener);
    };
    // Once, on opening: the keyboard's place is the dialog's own from then on.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  useLayoutEffect(() => {
    if (dialog.current?.contains(document.activeElement)) elements.current[at]?.focus({ preventScroll: true });
  }, [at]);

  const go = (item: OverviewItem) => {
    onClose();
    goThere(store, scene, { workspace: item.workspace, ...(item.kind === "window" && { window: item.id }) });
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      if (items[at]) go(items[at]);
      return;
    }
    // The key that opened it closes it.
    if (event.code === "Digit3" && event.shiftKey) {
      event.preventDefault();
      dialog.current?.close();
      return;
    }
    const next = movedTo(items, nodes, at, event);
    if (next === null && event.key !== "Tab") return;
    event.preventDefault();
    if (next !== null) setAt(next);
  };

  const itemProps = (index: number, label: string) => ({
    role: "treeitem",
    "aria-label": label,
    "aria-selected": index === at,
    tabIndex: index === at ? 0 : -1,
    ref: (element: HTMLElement | null) => {
      elements.current[index] = element;
    },
    onFocus: () => setAt(index),
    onClick: () => go(items[index]),
  });

  let index = 0;
  return (
    <dialog ref={dialog} className="overview" aria-label="Overview" onClose={onClose} onKeyDown={onKeyDown}>
      <div role="tree" aria-label={workspaceCount(nodes.length)} style={{ position: "absolute", left: MARGIN_PX, top: MARGIN_PX, width: area.width, height: area.height }}>
        {nodes.map((node) => {
          const tile = tiles.get(node.index)!;
          const current = node.index === activeWS;
          const workspaceIndex = index++;
          return (
            <div
              key={node.index}
              role="group"
              aria-label={`${node.pathText}, ${windowCount(node.windows.length)}${current ? ", current" : ""}`}
              className="overview-tile"
              {...(current && { "data-current": "" })}
              style={{ left: tile.x, top: tile.y, width: tile.width, height: tile.height }}
            >
              <div className="overview-name overview-item" {...itemProps(workspaceIndex, current ? `${node.name}, ${HERE}` : node.name)} aria-current={current ? "location" : undefined}>
                <span style={{ overflow: "hidden", textOverflow: "ellipsis" }}>{node.name}</span>
                {/* A space between, as the name reads. */}
                {current && <> <span className="overview-here">{HERE}</span></>}
              </div>
              {drawn.get(node.index)!.map((m: Miniature) => (
                <div
                  key={m.window.id}
                  className="overview-window overview-item"
                  {...(m.window.type === "portal" && { "data-portal": "" })}
                  {...itemProps(index++, titleOf(m.window))}
                  style={{ left: m.rect.x - tile.x - 2, top: m.rect.y - tile.y - 2, width: m.rect.width, height: m.rect.height, borderColor: m.window.borderColor, zIndex: m.layer }}
                >
                  {titleOf(m.window)}
                </div>
              ))}
            </div>
          );
        })}
        <svg className="overview-links" aria-hidden="true" width={area.width} height={area.height}>
          {links.map((link) => (
            <g key={link.portal} stroke="#41B7EA" strokeWidth={2} fill="#41B7EA">
              <line x1={link.from.x} y1={link.from.y} x2={link.to.x} y2={link.to.y} />
              <circle cx={link.to.x} cy={link.to.y} r={4} />
            </g>
          ))}
        </svg>
      </div>
    </dialog>
  );
}
