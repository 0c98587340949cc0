#pragma once
// Installing the container toolchain and starting its engine.
#include <nlohmann/json.hpp>
#include <stop_token>

#include "result.hpp"
#include "settings/host_settings.hpp"

namespace tessary::commands {

// Where the package manager's install script is fetched from, and the SHA-256 digest it must have; each the
// setting or the error naming it.
struct HomebrewInstallScript {
  Result<std::string> url;
  Result<std::string> sha256;
};

// Its two settings; logs nothing. Any thread.
HomebrewInstallScript homebrew_install_script(const settings::HostSettings& settings);

Result<nlohmann::json> my_custom_command(const HomebrewInstallScript& install_script, const nlohmann::json& message,
                                         std::stop_token stop);

}  // namespace tessary::commands
