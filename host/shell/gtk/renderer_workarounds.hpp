#pragma once

namespace tessary::shell::gtk {

// Sets the renderer environment WebKitGTK needs on machines where its defaults draw nothing. A value the
// user set is never overridden. Must run before GTK and WebKit start. Main thread only.
void apply_renderer_workarounds();

}  // namespace tessary::shell::gtk
