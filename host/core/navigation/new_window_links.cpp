#include "navigation/new_window_links.hpp"

#include <cctype>
#include <cstddef>

namespace tessary::navigation {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool opens_in_default_browser(std::string_view uri, bool user_gesture) {
  // Without a gesture a page could send the user's browser anywhere, any number of times, on its own.
  return user_gesture && (starts_with_ignoring_case(uri, "http://") || starts_with_ignoring_case(uri, "https://"));
}

}  // namespace tessary::navigation
