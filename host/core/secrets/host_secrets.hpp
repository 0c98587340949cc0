#pragma once
// The secret settings for this run. A value given in the environment wins and is never stored; otherwise the
// user's keyring holds them. At start a secret an older version kept in the settings file is moved into the
// keyring and out of the file, unless the keyring could not keep it whole. When no keyring answers (none on the
// session bus, one that stays locked, one that hangs) a secret the host makes up lives in memory for this run
// only, never in a file, and whoever listens is told once why secrets cannot be stored.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "secrets/keyring.hpp"
#include "secrets/secret_source.hpp"
#include "settings/host_settings.hpp"

namespace tessary::secrets {

// Long enough for a keyring on a busy machine, short enough that a command waiting on a silent one fails soon.
inline constexpr std::chrono::milliseconds kKeyringAnswerLimit{5000};

// Why the keyring does not hold a secret it should, as the user is told.
struct StorageProblem {
  std::string reason;
  // The keyring works, but a secret of the settings file could not go into it: it stays in the file, which is
  // left as it was, and is used from there. Otherwise the keyring cannot be used at all.
  bool kept_in_file = false;

  bool operator==(const StorageProblem&) const = default;
};

class HostSecrets final : public SecretSource {
 public:
  // Called once, from a thread of this object's, when secrets cannot be stored, or the settings file's secret
  // could not be.
  using Listener = std::function<void(const StorageProblem& problem)>;

  // Starts at once, on a thread of its own, to move the file's secrets into the keyring and find the others
  // there; no keyring call ever runs on the caller's thread. `keyring` must outlive this object. Each keyring
  // call is given up after `answer_limit`, and the keyring is then not asked again in this run.
  HostSecrets(Keyring& keyring, settings::FoundSecrets found, std::string settings_file, Listener on_unavailable,
              std::chrono::milliseconds answer_limit = kKeyringAnswerLimit);
  // Stops the start-up work at once (a keyring call under way is cancelled) and waits for it.
  ~HostSecrets() override;
  HostSecrets(const HostSecrets&) = delete;
  HostSecrets& operator=(const HostSecrets&) = delete;

  // Waits for the start-up work. A missing setting the host makes up itself is made now and stored in the
  // keyring (or kept in memory); one value per setting, also across instances of the host starting together.
  Result<std::string> require(std::string_view setting) const override;

  // Why secrets cannot be stored, or why the settings file's secret could not be, once that is known (the first
  // problem the listener heard); nothing while the keyring works or has not answered yet. Never waits: any thread.
  std::optional<StorageProblem> storage_problem() const;

 private:
  void start_up(const std::stop_token& stop);
  void move_file_secrets_to_keyring(const std::stop_token& stop);
  Result<std::string> make_up(std::string_view setting) const;
  // Records the first reason the keyring cannot be used; logs it and tells the listener (once in all).
  void give_up_keyring(const std::string& reason) const;
  // Why the keyring cannot be used, once given up on.
  std::optional<std::string> keyring_problem() const;
  // Tells the listener, unless it has heard of a problem already.
  void tell(const StorageProblem& problem) const;
  // The keyring's answer, or the plain reason it gave none within the limit.
  Result<std::optional<std::string>> find(std::string_view setting, const std::stop_token& stop) const;
  Status store(std::string_view setting, std::string_view value, const std::stop_token& stop) const;

  Keyring& keyring_;
  const settings::FoundSecrets found_;
  const std::string settings_file_;
  const Listener on_unavailable_;
  const std::chrono::milliseconds answer_limit_;

  mutable std::mutex mutex_;
  mutable std::condition_variable started_up_;
  bool ready_ = false;
  mutable std::map<std::string, std::string, std::less<>> values_;
  mutable std::optional<std::string> problem_;
  mutable std::optional<StorageProblem> told_;
  mutable std::mutex making_;  // held while a missing secret is made up and stored

  std::jthread start_up_thread_;  // declared last: stopped and joined first
};

}  // namespace tessary::secrets
