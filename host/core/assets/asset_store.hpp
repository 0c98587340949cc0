#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assets/embedded_asset.hpp"

namespace tessary::assets {

struct Asset {
  std::string bytes;
  std::string_view content_type;
};

// Looks request paths up in a table of embedded files and decompresses on request. Any thread.
class AssetStore {
 public:
  explicit AssetStore(std::span<const EmbeddedAsset> table) : table_(table) {}

  // An empty path or "/" means the entry page; a path outside the store gives nothing (answered 404).
  std::optional<Asset> find(std::string_view request_path) const;

 private:
  std::span<const EmbeddedAsset> table_;
};

}  // namespace tessary::assets
