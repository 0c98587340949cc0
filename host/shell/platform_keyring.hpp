#pragma once
// The user's keyring on the platform built for: the Secret Service (gtk/), the Keychain on a macOS shell.
#include <memory>

#include "secrets/keyring.hpp"

namespace tessary::shell {

// Connects lazily: making it asks nothing of the keyring. Any thread.
std::unique_ptr<secrets::Keyring> platform_keyring();

}  // namespace tessary::shell
