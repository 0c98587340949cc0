import { lazy, Suspense, type ComponentType } from "react";

/**
 * A component whose code is a chunk of its own, loaded when it is first drawn: what the first
 * frame does not show (the toolbar's popups, the Dev Settings panel) stays out of the script the page
 * parses before it. A part arriving after the scene's last frame is still shown: the scene draws again
 * once the page settles (scene/frame/settleFrames.ts). Nothing takes its place while it loads. A chunk
 * that cannot be loaded leaves the place empty and says so on the console, rather than taking the
 * interface down with it.
 */
export function lazyPart<P extends object>(name: string, load: () => Promise<ComponentType<P>>): ComponentType<P> {
  const nothing: ComponentType<P> = () => null;
  const Lazy = lazy(() =>
    load().then(
      (component) => ({ default: component }),
      (error: unknown) => {
        console.error(`${name} could not be loaded:`, error);
        return { default: nothing };
      },
    ),
  ) as unknown as ComponentType<P>; // React's types cannot carry generic props through a lazy component
  function LazyPart(props: P) {
    return (
      <Suspense fallback={null}>
        <Lazy {...props} />
      </Suspense>
    );
  }
  LazyPart.displayName = name;
  return LazyPart;
}
