#pragma once
// The user's keyring as the host uses it: one text per secret setting, found and stored by the setting's
// name. Each platform implements it with its own secret store (the Secret Service on Linux); tests hand in
// fakes.
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::secrets {

class Keyring {
 public:
  virtual ~Keyring() = default;

  // The text stored for `setting`, or nothing when none is. An error says in plain words why the keyring
  // cannot be used ("no Secret Service is running on the session bus", "the keyring is locked"); it never
  // holds a secret. Blocks until the keyring answers or `stop` is requested, then ends at once. Any thread but
  // the main thread.
  virtual Result<std::optional<std::string>> find(std::string_view setting, std::stop_token stop) = 0;

  // Stores `value` for `setting`, replacing what was there. As `find` for errors and blocking.
  virtual Status store(std::string_view setting, std::string_view value, std::stop_token stop) = 0;
};

}  // namespace tessary::secrets
