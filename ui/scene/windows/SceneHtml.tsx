import { useEffect, useLayoutEffect, useRef, type ReactNode } from "react";
import { Html } from "@react-three/drei";
import { useThree, type ThreeEvent } from "@react-three/fiber";
import { Vector3, type Group } from "three";
import { Provider, useStore } from "react-redux";
import { useFrameStep } from "../frame/FrameDriver";
import { coveredFromCamera } from "./overlayCover";

/** drei draws transformed HTML at 1/40 unit per CSS pixel; this brings it to about 480 pixels per unit. */
export const HTML_SCALE = 0.0833;

/**
 * Stacking levels for lifted overlays. Overlays lie beneath the canvas, which sits at half of the
 * range's top; drei maps an overlay's distance from the camera into [0, top / 2) by the far plane.
 * With this top every overlay nearer than 99 % of the far plane stacks above the canvas, and lifted
 * overlays still stack among themselves by distance.
 */
const LIFTED_Z_RANGE: [number, number] = [2_000_000_000, 0];

interface SceneHtmlProps {
  name?: string;
  position: [number, number, number];
  renderOrder: number;
  /** Above the canvas instead of beneath it, and hidden while a scene object covers it. */
  lifted?: boolean;
  /** Its window is hidden: the content is then not laid out, out of the focus order and of the accessibility tree. */
  hidden?: boolean;
  children: ReactNode;
}

const stopPointerMove = (event: ThreeEvent<PointerEvent>) => event.stopPropagation();
const centre = new Vector3();

/**
 * drei renders an overlay's content into its own React root, which commits later than the scene
 * (a separate scheduler task), and it places the content and sizes the surface that clears the
 * canvas for it only in a frame drawn after that commit. With frames on demand nothing else asks
 * for that frame: content mounted or re-rendered after the scene's last frame stays untransformed
 * in the page's top-left corner, or the canvas keeps covering it, until the pointer next moves.
 */
function RequestFrameOnCommit({ request }: { request: () => void }) {
  useLayoutEffect(request);
  return null;
}

/**
 * HTML laid flat in the window's plane, hidden by 3D objects in front of it. drei renders it in a
 * React root of its own, so the page's one store is handed in again: a second store would
 * silently diverge from the scene's.
 */
export function SceneHtml({ name, position, renderOrder, lifted = false, hidden = false, children }: SceneHtmlProps) {
  const store = useStore();
  // The whole scene state, as drei's Html reads it: it renders its content again on every change
  // (a resize of the view among them), and this component must render with it for the frame request
  // below to be part of that commit.
  const { invalidate } = useThree();
  const group = useRef<Group>(null);
  const content = useRef<HTMLDivElement | null>(null);
  // Beneath the canvas the canvas itself hides what is covered; above it, the overlay must hide itself.
  useFrameStep("overlay", 0, ({ camera, scene }) => {
    if (!lifted || !group.current || !content.current) return false;
    group.current.getWorldPosition(centre);
    // The window's own parts (its anchor and everything on it) never count as covering it.
    const window = group.current.parent ?? group.current;
    content.current.style.visibility = coveredFromCamera(camera, centre, scene, window) ? "hidden" : "";
    return false;
  });
  useEffect(() => {
    if (!lifted && content.current) content.current.style.visibility = "";
  }, [lifted]);
  return (
    <group ref={group} position={position}>
      <Html
        name={name}
        renderOrder={renderOrder}
        scale={HTML_SCALE}
        transform
        occlude="blending"
        zIndexRange={lifted ? LIFTED_Z_RANGE : undefined}
        castShadow
        onPointerMove={stopPointerMove}
      >
        {/* A hidden window is only drawn at zero size: its controls would still take Tab, and WebKitGTK reads
            out the text of a subtree hidden by aria-hidden or inert as part of the element around it. A box of
            its own, not display: contents: WebKitGTK gives the window's group (aria-owns) nothing whose parent
            has no box. */}
        <div ref={content} style={hidden ? { display: "none" } : undefined}>
          <Provider store={store}>{children}</Provider>
        </div>
        <RequestFrameOnCommit request={() => invalidate()} />
      </Html>
    </group>
  );
}
