#pragma once
// Reading a call message as the page sent it.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "text/json_input.hpp"

namespace tessary::bridge {

// JSON text with every escaped lone surrogate ("\uD83D" not followed by its low half, or a stray low half)
// replaced by "\uFFFD". A page's texts may hold them (half an emoji from a sliced string), and a strict JSON
// reader refuses the whole message for one.
std::string replace_lone_surrogate_escapes(std::string_view json_text);

// The message as JSON, invalid UTF-8 and lone surrogates replaced by U+FFFD; a refusal when the text is not
// JSON at all or is nested too deeply.
std::variant<nlohmann::json, text::JsonRefusal> read_call_message(std::string_view text);

}  // namespace tessary::bridge
