#pragma once

namespace tessary::shell::gtk {

// Sets the renderer environment WebKitGTK needs on machines without a GPU render node. Must run before
// GTK and WebKit start. Main thread only.
void apply_renderer_workarounds();

}  // namespace tessary::shell::gtk
