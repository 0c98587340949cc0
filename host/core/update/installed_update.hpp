#pragma once
// What this process knows of updates: the one rolled back just before it started (the page tells the user),
// and the version an update swapped in while it runs (the relaunch then starts it under a watcher that rolls
// it back should it fail to open).
#include <mutex>
#include <optional>
#include <string>

namespace tessary::update {

class InstalledUpdate {
 public:
  explicit InstalledUpdate(std::optional<std::string> rollback_note = std::nullopt)
      : rollback_note_(std::move(rollback_note)) {}

  // "The update to version … was rolled back: …" when this process is the previous build started again.
  const std::optional<std::string>& rollback_note() const { return rollback_note_; }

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
  const std::optional<std::string> rollback_note_;
  mutable std::mutex mutex_;
  std::optional<std::string> version_;
};

}  // namespace tessary::update
