#pragma once
// A provisioning tracker whose events a test reads, and the progress of one command reporting to it.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "provisioning/progress.hpp"

namespace tessary::testing {

struct RecordedEvent {
  std::string name;
  nlohmann::json detail;
};

class RecordedProvisioning {
 public:
  explicit RecordedProvisioning(provisioning::Command command = provisioning::Command::Toolchain,
                                std::stop_token stop = {})
      : progress(tracker, command, std::move(stop)) {}

  std::vector<RecordedEvent> events() const {
    const std::lock_guard lock(mutex_);
    return events_;
  }
  // The states the "provisioning" events carried, in order.
  std::vector<nlohmann::json> states() const {
    std::vector<nlohmann::json> result;
    for (const auto& event : events()) {
      if (event.name == provisioning::kStateEvent) result.push_back(event.detail);
    }
    return result;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedEvent> events_;

 public:
  provisioning::ProvisioningTracker tracker{[this](std::string_view name, const nlohmann::json& detail) {
    const std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), detail});
  }};
  const provisioning::Progress progress;
};

}  // namespace tessary::testing
