#pragma once
// Where a command gets a secret setting for this run: the environment's value, the keyring's, or one the host
// makes up for a setting that allows it.
#include <string>
#include <string_view>

#include "result.hpp"

namespace tessary::secrets {

class SecretSource {
 public:
  virtual ~SecretSource() = default;

  // The secret's value, or an error text naming the missing setting (never the value). May wait a few seconds
  // for the keyring: any thread but the main thread.
  virtual Result<std::string> require(std::string_view setting) const = 0;
};

}  // namespace tessary::secrets
