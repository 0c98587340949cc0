#pragma once
// The answer of a command whose behaviour has not been built yet: an honest error, never a fake success.
#include <nlohmann/json.hpp>
#include <string>

#include "result.hpp"

namespace tessary::commands {

inline Result<nlohmann::json> not_available(const std::string& command) {
  return Error{command + " is not available yet"};
}

}  // namespace tessary::commands
