// The example service's answer to an upload: read as JSON, and the stored copy's name taken from it.
#include <cstddef>
#include <cstdint>

#include "documents/upload_answer.hpp"
#include "net/text_decoding.hpp"
#include "text/json_input.hpp"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto answer = net::decode_text(std::string_view(reinterpret_cast<const char*>(data), size), "");
  const auto read = text::read_json<nlohmann::json>(answer);
  if (const auto* value = std::get_if<nlohmann::json>(&read)) (void)documents::uploaded_file_name(*value);
  return 0;
}
