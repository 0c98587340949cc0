#pragma once
// The provisioning state as the commands change it, told to the page as it changes: the "provisioning" event
// carries the whole state after every step and outcome, "provisioning-output" one more output line. Each
// carries a sequence number, so a page that also asks for the state (it may have missed the events before it
// listened) keeps whichever is newer.
#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "provisioning/provisioning_state.hpp"

namespace tessary::provisioning {

inline constexpr std::string_view kStateEvent = "provisioning";
inline constexpr std::string_view kOutputEvent = "provisioning-output";

// Sends an event to the page. Called with the tracker's lock held, so events leave in the order of their
// sequence numbers: it must only hand the event on.
using EventSink = std::function<void(std::string_view name, const nlohmann::json& detail)>;

class ProvisioningTracker {
 public:
  // `consent`: the answer remembered from an earlier start.
  explicit ProvisioningTracker(EventSink emit, InstallConsent consent = InstallConsent::Unasked) : emit_(std::move(emit)) {
    state_.consent = consent;
  }

  // Any thread.
  void begin_run(Command command);
  void begin_step(Command command, std::string label, StepKind kind);
  void add_output_line(Command command, std::string line);
  void end_run(Command command, const std::optional<std::string>& error);
  void hold_run(Command command, std::vector<InstallItem> offer = {});
  void set_consent(InstallConsent consent);
  // Both are told with the run's end, as part of its failure.
  void retry_from(Command command, Command first);
  void found_foreign_container(Command command, ForeignContainer container);

  InstallConsent consent() const;
  Phase phase(Command command) const;
  // Resumes the run when it had succeeded; false (and nothing changes) otherwise.
  bool resume_if_succeeded(Command command);

  // snapshot() with "sequence": the number of the latest event. Any thread.
  nlohmann::json current() const;

 private:
  void changed();  // lock held

  EventSink emit_;
  mutable std::mutex mutex_;
  ProvisioningState state_;
  std::uint64_t sequence_ = 0;
};

}  // namespace tessary::provisioning
