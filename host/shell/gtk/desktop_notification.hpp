#pragma once
#include <string>

#include "bridge/responder.hpp"

namespace tessary::shell::gtk {

// Sends a notification to the desktop's notification service over the session bus without waiting for it:
// the window keeps working however slow the service is. responder answers null once the service accepted
// the notification, an error when it refused or failed, and null at once when there is no session bus
// (nobody to show it). Title and body are sent as plain text, each cut to a few kB. Main thread only.
void send_desktop_notification(const std::string& title, const std::string& body, bridge::Responder responder);

}  // namespace tessary::shell::gtk
