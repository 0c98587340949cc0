/*
 * Guards one provisioning state with a mutex and tells the page of its changes. A method takes the
 * lock, applies the matching rule to the state and, where the user would see a difference, emits a
 * whole snapshot through changed; an output line goes out as an event of its own. Both kinds of
 * event draw on one sequence number, which current also reports, so a receiver can tell which
 * events a fetched state already includes.
 */
#include "provisioning/provisioning_tracker.hpp"

namespace tessary::provisioning {

void ProvisioningTracker::begin_run(Command command) {
  const std::lock_guard lock(mutex_);
  // Qualified, because the member of the same name hides the free function.
  provisioning::begin_run(state_, command);
  changed();
}

void ProvisioningTracker::begin_step(Command command, std::string label, StepKind kind) {
  const std::lock_guard lock(mutex_);
  provisioning::begin_step(state_, command, std::move(label), kind);
  changed();
}

void ProvisioningTracker::add_output_line(Command command, std::string line) {
  const std::lock_guard lock(mutex_);
  // Only the command in focus has its lines shown; the others' are kept for when it is.
  const bool shown = in_focus(state_) == command;
  // Emitted before the line is moved into the state below, and under the lock, so that events
  // leave in the order of their numbers.
  if (shown) emit_(kOutputEvent, {{"sequence", ++sequence_}, {"line", line}});
  provisioning::add_output_line(state_, command, std::move(line));
}

void ProvisioningTracker::end_run(Command command, const std::optional<std::string>& error) {
  const std::lock_guard lock(mutex_);
  provisioning::end_run(state_, command, error);
  changed();
}

void ProvisioningTracker::hold_run(Command command, std::vector<InstallItem> offer) {
  const std::lock_guard lock(mutex_);
  provisioning::hold_run(state_, command, std::move(offer));
  changed();
}

void ProvisioningTracker::set_consent(InstallConsent consent) {
  const std::lock_guard lock(mutex_);
  if (state_.consent == consent) return;
  state_.consent = consent;
  changed();
}

void ProvisioningTracker::retry_from(Command command, Command first) {
  const std::lock_guard lock(mutex_);
  // Emits nothing: the note shows in the snapshot that end_run sends, so it must be made before
  // the run ends.
  state_.run(command).retry_from = first;
}

void ProvisioningTracker::found_foreign_container(Command command, ForeignContainer container) {
  const std::lock_guard lock(mutex_);
  state_.run(command).foreign_container = std::move(container);
}

InstallConsent ProvisioningTracker::consent() const {
  const std::lock_guard lock(mutex_);
  return state_.consent;
}

Phase ProvisioningTracker::phase(Command command) const {
  const std::lock_guard lock(mutex_);
  return state_.run(command).phase;
}

bool ProvisioningTracker::resume_if_succeeded(Command command) {
  const std::lock_guard lock(mutex_);
  // Tested and changed under one lock, so no other thread can begin or end a run in between.
  if (state_.run(command).phase != Phase::Succeeded) return false;
  provisioning::resume_run(state_, command);
  changed();
  return true;
}

nlohmann::json ProvisioningTracker::current() const {
  const std::lock_guard lock(mutex_);
  auto state = snapshot(state_);
  state["sequence"] = sequence_;
  return state;
}

// Called with the lock held. The mutex is not recursive, so emit_ must not call back into the
// tracker on the same thread.
void ProvisioningTracker::changed() {
  auto state = snapshot(state_);
  state["sequence"] = ++sequence_;
  emit_(kStateEvent, state);
}

}  // namespace tessary::provisioning
