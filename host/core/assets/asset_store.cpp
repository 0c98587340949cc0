/*
 * Turns a request path into the table's leading-slash key, scans the embedded entries for an exact
 * match and returns the decompressed bytes with their content type.
 */
#include "assets/asset_store.hpp"

#include <brotli/decode.h>

#include "app/app_config.hpp"
#include "assets/content_type.hpp"

namespace tessary::assets {

std::optional<Asset> AssetStore::find(std::string_view request_path) const {
  std::string key(request_path);
  if (key.empty() || key.front() != '/') key.insert(key.begin(), '/');
  if (key == "/") key += app::kEntryPage;

  for (const auto& entry : table_) {
    if (entry.path != key) continue;
    Asset asset{std::string(entry.original_size, '\0'), content_type_for(key)};
    std::size_t decoded_size = asset.bytes.size();
    const auto status = BrotliDecoderDecompress(entry.compressed_size, entry.compressed, &decoded_size,
                                                reinterpret_cast<std::uint8_t*>(asset.bytes.data()));
    // decoded_size goes in as the buffer's capacity and comes back as the bytes written; a smaller
    // count would leave trailing NULs in the asset.
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != entry.original_size) return std::nullopt;
    return asset;
  }
  return std::nullopt;
}

}  // namespace tessary::assets
