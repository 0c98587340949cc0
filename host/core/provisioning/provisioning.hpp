#pragma once
// The provisioning commands' shared state: what the user is shown and the runs under way. Made once, for the
// life of the process, since a run may still be ending while the application closes.
#include <string>

#include "bridge/page_events.hpp"
#include "provisioning/provisioning_runs.hpp"
#include "provisioning/provisioning_tracker.hpp"

namespace tessary::provisioning {

struct Provisioning {
  // events must outlive this. `consent`: the user's answer to installing, as the settings file at
  // `settings_path` remembers it; a new answer is written there.
  Provisioning(const bridge::PageEvents& events, InstallConsent consent, std::string settings_path)
      : tracker([&events](std::string_view name, const nlohmann::json& detail) { events.emit(name, detail); }, consent),
        runs(tracker),
        settings_path(std::move(settings_path)) {}

  ProvisioningTracker tracker;
  ProvisioningRuns runs;
  std::string settings_path;
};

}  // namespace tessary::provisioning
