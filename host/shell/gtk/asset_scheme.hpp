#pragma once
#include <webkit2/webkit2.h>

#include "assets/asset_store.hpp"

namespace tessary::shell::gtk {

// Serves the asset store under tessary://localhost/ to every view of the context. The store must outlive it.
// Main thread only; WebKitGTK requires requests to be finished on the main thread.
void register_asset_scheme(WebKitWebContext* context, const assets::AssetStore& store);

}  // namespace tessary::shell::gtk
