#pragma once
// What becomes of a link a page opens in a new window (target=_blank, window.open): the application never
// opens a second web view, so a web address the user clicked goes to the user's default browser and
// everything else is refused.
#include <string_view>

namespace tessary::navigation {

// True for an http or https address asked for by a user gesture (a click, a key press).
bool opens_in_default_browser(std::string_view uri, bool user_gesture);

}  // namespace tessary::navigation
