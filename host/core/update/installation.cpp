#include "update/installation.hpp"

#include <unistd.h>

#include <fstream>
#include <string>

namespace tessary::update {
namespace {

bool listed_by_a_package(const std::filesystem::path& executable, const std::filesystem::path& package_lists) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(package_lists, error)) {
    if (entry.path().extension() != ".list") continue;
    std::ifstream list(entry.path());
    for (std::string line; std::getline(list, line);) {
      if (line == executable.native()) return true;
    }
  }
  return false;
}

}  // namespace

Keeper installation_keeper(const std::filesystem::path& executable, const std::filesystem::path& package_lists) {
  // Root can write /usr/bin: only the package lists tell a packaged copy there from one of the user's.
  if (::access(executable.parent_path().c_str(), W_OK) != 0) return Keeper::PackageManager;
  return listed_by_a_package(executable, package_lists) ? Keeper::PackageManager : Keeper::Itself;
}

}  // namespace tessary::update
