#include "renderer_workarounds.hpp"

#include <cstdlib>
#include <filesystem>

namespace tessary::shell::gtk {

// WebKitGTK's DMA-BUF renderer (the default since 2.42) cannot allocate its GBM buffers on NVIDIA's
// proprietary driver: the window stays blank while the page runs (WebKit bug 261874). Its shared-memory
// renderer works there, WebGL included. Without a GPU (a virtual display, a VM), WebKit already falls
// back to software rendering on its own and WebGL renders through Mesa's llvmpipe, so nothing is set.
// Remove once the Debian WebKitGTK renders on that driver by itself.
void apply_renderer_workarounds() {
  const bool nvidia_proprietary = std::filesystem::exists("/proc/driver/nvidia/version");
  if (nvidia_proprietary) ::setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", /*overwrite=*/0);
}

}  // namespace tessary::shell::gtk
