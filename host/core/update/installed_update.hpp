#pragma once
// The version an update swapped in while this process runs: the relaunch then starts it under a watcher that
// rolls it back should it fail to open.
#include <mutex>
#include <optional>
#include <string>

namespace tessary::update {

class InstalledUpdate {
 public:
  // Any thread.
  void record(std::string version) {
    std::lock_guard lock(mutex_);
    version_ = std::move(version);
  }
  std::optional<std::string> version() const {
    std::lock_guard lock(mutex_);
    return version_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> version_;
};

}  // namespace tessary::update
