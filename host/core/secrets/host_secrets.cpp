/*
 * Gathers the secret settings on a start-up thread and hands them out through require(). The
 * thread first moves the settings file's values into the keyring, then fills values_ and sets
 * ready_, which require() waits for; a value still missing after that may be made up on the
 * caller's thread. Keyring calls are bounded in time, and a failed one sets problem_ unless the
 * host is closing, after which the keyring is left alone. mutex_ guards this shared state but is
 * not held during keyring calls, so the state can be read while one hangs.
 */
#include "secrets/host_secrets.hpp"

#include "log/log_file.hpp"
#include "secrets/answer_limit.hpp"
#include "secrets/made_secret.hpp"
#include "settings/settings_file.hpp"
#include "text/utf8.hpp"

namespace tessary::secrets {

// Members are initialised in the order they are declared, so the thread starts only after the
// other members that start_up() uses are built.
HostSecrets::HostSecrets(Keyring& keyring, settings::FoundSecrets found, std::string settings_file,
                         Listener on_unavailable, std::chrono::milliseconds answer_limit)
    : keyring_(keyring),
      found_(std::move(found)),
      settings_file_(std::move(settings_file)),
      on_unavailable_(std::move(on_unavailable)),
      answer_limit_(answer_limit),
      start_up_thread_([this](std::stop_token stop) { start_up(stop); }) {}

HostSecrets::~HostSecrets() = default;

Result<std::optional<std::string>> HostSecrets::find(std::string_view setting, const std::stop_token& stop) const {
  std::optional<Result<std::optional<std::string>>> answer;
  const bool late = run_within(answer_limit_, stop, [&](std::stop_token cut) { answer = keyring_.find(setting, cut); });
  // Only a failure is reworded as a timeout: an answer that arrives just as the limit passes is
  // still used. When the outer stop cut the call, `late` is normally false and the keyring's own
  // error is returned.
  if (late && !answer->ok()) return Error{"the keyring did not answer within " + describe_limit(answer_limit_)};
  return std::move(*answer);
}

Status HostSecrets::store(std::string_view setting, std::string_view value, const std::stop_token& stop) const {
  std::optional<Status> answer;
  const bool late =
      run_within(answer_limit_, stop, [&](std::stop_token cut) { answer = keyring_.store(setting, value, cut); });
  if (late && !answer->ok()) return Error{"the keyring did not answer within " + describe_limit(answer_limit_)};
  return std::move(*answer);
}

namespace {

// Why the keyring could not keep `value` whole, or nothing: it takes a secret as a C string of UTF-8 text, so a
// NUL would cut it short, and the file's copy goes once the keyring has it.
std::optional<std::string> unstorable(std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return "it holds a NUL character";
  if (!text::is_valid_utf8(value)) return "it is not valid UTF-8 text";
  return std::nullopt;
}

}  // namespace

void HostSecrets::tell(const StorageProblem& problem) const {
  {
    std::lock_guard lock(mutex_);
    // The first problem wins. If a file value could not be moved and the keyring fails later, the
    // listener hears only of the first and storage_problem() keeps it, while problem_ still
    // records the failure, because the two are set separately.
    if (told_) return;
    told_ = problem;
  }
  if (on_unavailable_) on_unavailable_(problem);
}

void HostSecrets::give_up_keyring(const std::string& reason) const {
  // A call cut short because the host is closing says nothing about the keyring.
  if (start_up_thread_.get_stop_token().stop_requested()) return;
  {
    std::lock_guard lock(mutex_);
    if (problem_) return;
    problem_ = reason;
  }
  log::log_to_file("Secrets cannot be stored: " + reason +
                   "; a secret made up in this run lasts until the application closes");
  tell({reason});
}

std::optional<std::string> HostSecrets::keyring_problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

std::optional<StorageProblem> HostSecrets::storage_problem() const {
  std::lock_guard lock(mutex_);
  return told_;
}

void HostSecrets::move_file_secrets_to_keyring(const std::stop_token& stop) {
  std::map<std::string, std::string, std::less<>> moved;
  for (const auto& [setting, found] : found_) {
    // A setting that the environment also gives is moved all the same; its file value is just not
    // the one used in this run.
    if (!found.from_file || stop.stop_requested()) continue;
    if (const auto flaw = unstorable(*found.from_file)) {
      log::log_to_file("Host setting " + setting + " stays in the settings file: the keyring cannot keep its value: " +
                       *flaw);
      tell({"the value of " + setting + " in the settings file cannot be moved into the keyring (" + *flaw +
                "), so it stays in the settings file",
            true});
      continue;
    }
    // Asked again for each setting, because the one before may have given the keyring up. With
    // three secrets and a silent keyring at the 5000 ms limit, the loop then waits about 5 seconds
    // instead of 15.
    const auto problem = keyring_problem();
    const Status stored = problem ? Status(Error{*problem}) : store(setting, *found.from_file, stop);
    if (!problem && !stored.ok()) give_up_keyring(stored.error());
    if (stored.ok()) {
      moved.emplace(setting, *found.from_file);
    } else {
      log::log_to_file("Host setting " + setting + " stays in the settings file: the keyring cannot take it: " +
                       stored.error());
    }
  }
  if (moved.empty()) return;
  // Removal comes after the keyring has accepted the values, so being interrupted in between
  // leaves a secret in both places rather than in neither.
  const auto removed = settings::remove_settings(settings_file_, moved);
  for (const auto& [setting, value] : moved) {
    log::log_to_file(removed.ok() ? "Moved host setting " + setting + " from the settings file into the keyring"
                                  : "Host setting " + setting +
                                        " is in the keyring now but stays in the settings file: the settings file " +
                                        removed.error());
  }
}

void HostSecrets::start_up(const std::stop_token& stop) {
  move_file_secrets_to_keyring(stop);
  std::map<std::string, std::string, std::less<>> values;
  std::string summary = "Host secrets:";
  for (const auto& [setting, found] : found_) {
    std::string source = "not set";
    if (found.from_environment) {
      values[setting] = *found.from_environment;
      source = "from the environment";
    } else if (found.from_file) {
      // found_ keeps the value whether or not it was just moved, so a moved secret is used without
      // reading it back from the keyring.
      values[setting] = *found.from_file;
      source = "from the settings file";
    } else if (!keyring_problem() && !stop.stop_requested()) {
      auto stored = find(setting, stop);
      if (!stored.ok()) {
        give_up_keyring(stored.error());
      } else if (stored.value()) {
        values[setting] = std::move(*stored.value());
        source = "from the keyring";
      }
    }
    summary += " " + setting + "=(" + source + ")";
  }
  log::log_to_file(summary);
  {
    // Reached even when a stop cut the work short: require() waits for ready_ with no stop token
    // of its own, so leaving early without setting it would block its callers.
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
    ready_ = true;
  }
  started_up_.notify_all();
}

Result<std::string> HostSecrets::require(std::string_view setting) const {
  {
    std::unique_lock lock(mutex_);
    started_up_.wait(lock, [this] { return ready_; });
    if (const auto found = values_.find(setting); found != values_.end()) return found->second;
  }
  const auto* definition = settings::find_setting_definition(setting);
  if (definition == nullptr || !definition->made_when_missing) return Error{settings::missing_setting(setting)};
  return make_up(setting);
}

Result<std::string> HostSecrets::make_up(std::string_view setting) const {
  // Taken before mutex_, never while holding it. It stays held through the slow keyring calls, so
  // callers with missing secrets queue here while require() still returns known values at once.
  const std::lock_guard making(making_);
  const auto remember = [this, setting](std::string value) {
    std::lock_guard lock(mutex_);
    return values_.emplace(std::string(setting), std::move(value)).first->second;
  };
  {
    std::lock_guard lock(mutex_);
    // A caller that waited for making_ finds here what the one before it made, without asking the
    // keyring or generating again.
    if (const auto found = values_.find(setting); found != values_.end()) return found->second;
  }
  const auto stop = start_up_thread_.get_stop_token();
  // Instances of the host starting together take turns, so that the second one finds what the first stored.
  // Without the lock they could only each store their own value, the last one winning.
  std::optional<Result<files::FileDescriptor>> turn;
  if (!keyring_problem()) {
    // Kept in `turn` so that the lock lasts past the store below. Released right after find(), it
    // would let another instance look, find nothing and store a different value.
    turn = settings::lock_settings(settings_file_);
    auto stored = find(setting, stop);
    if (!stored.ok()) {
      give_up_keyring(stored.error());
    } else if (stored.value()) {
      return remember(std::move(*stored.value()));
    }
  }
  auto made = random_hex_secret();
  // Nothing is remembered on failure, so the next require() for this setting tries again.
  if (!made.ok()) return made;
  if (!keyring_problem()) {
    const auto stored = store(setting, made.value(), stop);
    if (stored.ok()) {
      log::log_to_file("Generated a new " + std::string(setting) + " and stored it in the keyring");
      return remember(std::move(made.value()));
    }
    give_up_keyring(stored.error());
  }
  log::log_to_file("Generated a new " + std::string(setting) + " for this run only");
  return remember(std::move(made.value()));
}

}  // namespace tessary::secrets
