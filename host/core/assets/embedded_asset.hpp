#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace tessary::assets {

// One file of the built interface as the build embeds it: Brotli-compressed bytes and the original size.
struct EmbeddedAsset {
  std::string_view path;  // "/index.html", "/assets/index.1a2b3c4d.js", ...
  const unsigned char* compressed;
  std::size_t compressed_size;
  std::size_t original_size;
};

// The table generated from dist/ at build time (the tessary_assets library).
std::span<const EmbeddedAsset> embedded_assets();

}  // namespace tessary::assets
