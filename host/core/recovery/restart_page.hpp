#pragma once
#include <string>
#include <string_view>

namespace tessary::recovery {

// The page shown when the interface stopped twice within a minute: what happened in plain words, the reason,
// and a Restart button, focused, that loads entry_uri. No script; every text in it is escaped.
std::string restart_page_html(std::string_view reason, std::string_view entry_uri);

}  // namespace tessary::recovery
