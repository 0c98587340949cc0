#pragma once
// Who keeps this copy of the application up to date: the package manager, for a copy it installed, or the
// application itself, for a copy the user installed where the user can write.
#include <filesystem>
#include <string_view>

namespace tessary::update {

enum class Keeper { Itself, PackageManager };

// The package manager's when a package lists `executable` among its files (one of the `*.list` files in
// `package_lists`), or when the user cannot write the folder it is in; the application's otherwise. Reads the
// lists: call it when an update is asked for, not at start.
Keeper installation_keeper(const std::filesystem::path& executable,
                           const std::filesystem::path& package_lists = "/var/lib/dpkg/info");

// What `download_and_install_app` answers for a copy the package manager keeps, installing nothing.
inline constexpr std::string_view kPackageManagerUpdates =
    "This copy was installed by the package manager, which installs its updates";

}  // namespace tessary::update
