#include "renderer_workarounds.hpp"

#include <cstdlib>

namespace tessary::shell::gtk {

void apply_renderer_workarounds() {}

}  // namespace tessary::shell::gtk
