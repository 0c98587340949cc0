#pragma once
// Installing the container toolchain and starting its engine.
#include <nlohmann/json.hpp>

#include "result.hpp"

namespace tessary::commands {

Result<nlohmann::json> my_custom_command(const nlohmann::json& message);

}  // namespace tessary::commands
