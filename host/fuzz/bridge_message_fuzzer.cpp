// A call message as the page sends it: the value built from it, and the call ids read straight from its text,
// which must name the same callback as the value does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "bridge/call_ids.hpp"
#include "bridge/call_message.hpp"

using namespace tessary;

namespace {

// The member as the dispatcher takes it: an unsigned 32-bit integer written as one.
std::optional<std::uint32_t> id_member(const nlohmann::json& message, const char* name) {
  if (!message.is_object()) return std::nullopt;
  const auto found = message.find(name);
  if (found == message.end() || !found->is_number_unsigned()) return std::nullopt;
  const auto value = found->get<std::uint64_t>();
  if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto ids = bridge::scan_call_ids(text);
  (void)bridge::replace_lone_surrogate_escapes(text);
  const auto message = bridge::read_call_message(text);
  if (const auto* value = std::get_if<nlohmann::json>(&message)) {
    if (id_member(*value, "callback") && ids.callback != id_member(*value, "callback")) std::abort();
    (void)value->dump();
  }
  return 0;
}
