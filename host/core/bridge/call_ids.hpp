#pragma once
// The call a message names, read straight from its text without building the value: a message refused for
// its nesting can still be answered, and scanning a text of any depth takes no more than a counter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::bridge {

struct CallIds {
  std::string command;                    // the top-level "cmd" text as written; empty when there is none
  std::optional<std::uint32_t> callback;  // the top-level "callback" when it is an unsigned 32-bit integer
  std::optional<std::uint32_t> error;     // the same for "error"
};

// The members of the top-level object, a later one of a name winning as when the value is built. The scan
// stops where the text stops looking like JSON, keeping what it read before; a text that is no object gives
// nothing. Any thread.
CallIds scan_call_ids(std::string_view text);

}  // namespace tessary::bridge
