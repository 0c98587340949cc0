#pragma once
// Installing the container toolchain and starting its engine.
#include <nlohmann/json.hpp>

#include "provisioning/progress.hpp"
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

// Every line it logs as a step begins is a step of `progress`.
Result<nlohmann::json> my_custom_command(const HomebrewInstallScript& install_script,
                                         const provisioning::Progress& progress);

}  // namespace tessary::commands
