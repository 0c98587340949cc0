#pragma once
#include <string>
#include <string_view>

#include "app/app_config.hpp"

namespace tessary::assets {

// True for addresses of the asset store itself ("tessary://localhost/..."), the only origin allowed to
// hold the top-level page and reach the command handler.
inline bool is_asset_store_uri(std::string_view uri) {
  return uri.size() > app::kAssetOrigin.size() && uri.substr(0, app::kAssetOrigin.size()) == app::kAssetOrigin &&
         uri[app::kAssetOrigin.size()] == '/';
}

// The address of the interface's entry page.
inline std::string entry_page_uri() { return std::string(app::kAssetOrigin) + "/" + std::string(app::kEntryPage); }

}  // namespace tessary::assets
