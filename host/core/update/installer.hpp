#pragma once
// The one entry point of self-update: given the release's version file, it chooses how this system installs
// the release and runs that installer (download, verify, install, clean up).
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stop_token>
#include <optional>
#include <string>
#include <vector>

#include "net/http_client.hpp"
#include "result.hpp"
#include "settings/host_settings.hpp"
#include "update/executable_swap.hpp"
#include "update/progress.hpp"
#include "update/release_server.hpp"

namespace tessary::update {

struct InstallPlaces {
  std::filesystem::path installed_executable;  // recorded when the host started
  settings::EnvironmentLookup environment;     // finds the download folder and the programs
  std::string architecture;                    // as `uname -m` names it
  std::string running_version = {};
  std::optional<FileIdentity> running_build = {};  // the file this process runs
  std::vector<std::string> trusted_keys = {};  // the release keys built in (raw Ed25519 public keys)
  // How long the archive's download may move less than a byte a second; tests shorten it.
  std::chrono::seconds download_low_speed_time = net::Request::kDefaultLowSpeedTime;
};

// This machine's architecture as `uname -m` names it (x86_64, aarch64).
std::string machine_architecture();

// A release with an archive for `architecture` is installed from it. Otherwise the disk image is, where
// hdiutil can be started (its verification fails if the version file could not be read); elsewhere the
// answer is an error before anything is downloaded. Any thread; waits for every program it starts.
Status install_release(const ReleaseServer& server, const Result<nlohmann::json>& version_file,
                       const InstallPlaces& places, const Progress& progress, std::stop_token stop);

}  // namespace tessary::update
