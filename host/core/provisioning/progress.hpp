#pragma once
// What a provisioning command reports while it runs: its steps (the lines it logs as it begins each) and the
// output of the programs it starts, line by line.
#include <chrono>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "process/program_runner.hpp"
#include "provisioning/provisioning_tracker.hpp"
#include "result.hpp"

namespace tessary::provisioning {

class Progress {
 public:
  // The tracker must outlive this. Any thread.
  Progress(ProvisioningTracker& tracker, Command command, std::stop_token stop)
      : tracker_(tracker), command_(command), stop_(std::move(stop)) {}

  // Logs the step's line and reports the step as running under `label`, the user's words for it; the one
  // before it is done, unless it has the same label and kind.
  void step(std::string_view log_line, std::string_view label, StepKind kind = StepKind::Work) const;
  // The same for a step that waits for the document server to answer, shown as kWaitingLabel.
  void waiting_step(std::string_view log_line) const;

  // Ends the run without doing its work, because the user has not agreed to install `offer`; the error is
  // its answer.
  Error hold_for_consent(std::vector<InstallItem> offer, std::string reason) const;
  InstallConsent consent() const { return tracker_.consent(); }

  // Runs a program, its output captured and each line reported as it comes. The program ends when the
  // application closes, or after time_limit.
  process::Outcome run(const process::Program& program,
                       std::optional<std::chrono::milliseconds> time_limit = std::nullopt) const;

  // When this run fails: trying again must start with `first`, whose tools or state were found missing.
  void needs_first(Command first) const { tracker_.retry_from(command_, first); }
  // When this run fails: the container in the way, which the user may have replaced.
  void found_foreign_container(ForeignContainer container) const {
    tracker_.found_foreign_container(command_, std::move(container));
  }

  const std::stop_token& stop() const { return stop_; }

 private:
  ProvisioningTracker& tracker_;
  Command command_;
  std::stop_token stop_;
};

}  // namespace tessary::provisioning
