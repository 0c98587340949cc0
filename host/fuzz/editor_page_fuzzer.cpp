// The example service's editor page: the config object found in it, read as JSON, and the document's title.
#include <cstddef>
#include <cstdint>

#include "documents/editor_config.hpp"
#include "net/text_decoding.hpp"
#include "text/json_input.hpp"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto page = net::decode_text(std::string_view(reinterpret_cast<const char*>(data), size), "");
  const auto config = documents::find_editor_config(page);
  if (!config) return 0;
  const auto read = text::read_json<nlohmann::json>(*config);
  if (const auto* value = std::get_if<nlohmann::json>(&read)) (void)documents::document_title(*value);
  return 0;
}
