#include "renderer_workarounds.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tessary::shell::gtk {
namespace {

// A GPU the renderer can draw with shows up as a render node (/dev/dri/renderD128, ...).
bool has_render_node() {
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

// WebKitGTK's DMA-BUF renderer (the default since 2.42) misbehaves in two places, where its
// shared-memory renderer works, WebGL included:
// - on NVIDIA's proprietary driver it cannot allocate its GBM buffers, and the window stays blank while
//   the page runs (WebKit bug 261874);
// - without a GPU (a virtual display, a VM) it renders in software, and the window often goes on showing
//   an old frame (half of the start's fade-in, a popup not yet open) until the pointer moves over it.
// Remove once the Debian WebKitGTK renders in both places by itself.
void apply_renderer_workarounds() {
  const bool nvidia_proprietary = std::filesystem::exists("/proc/driver/nvidia/version");
  if (nvidia_proprietary || !has_render_node()) ::setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", /*overwrite=*/0);
}

}  // namespace tessary::shell::gtk
