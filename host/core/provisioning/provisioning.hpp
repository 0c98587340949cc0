#pragma once
// The provisioning commands' shared state: what the user is shown and the runs under way. Made once, for the
// life of the process, since a run may still be ending while the application closes.
#include "bridge/page_events.hpp"
#include "provisioning/provisioning_runs.hpp"
#include "provisioning/provisioning_tracker.hpp"

namespace tessary::provisioning {

struct Provisioning {
  // events must outlive this.
  explicit Provisioning(const bridge::PageEvents& events)
      : tracker([&events](std::string_view name, const nlohmann::json& detail) { events.emit(name, detail); }),
        runs(tracker) {}

  ProvisioningTracker tracker;
  ProvisioningRuns runs;
};

}  // namespace tessary::provisioning
