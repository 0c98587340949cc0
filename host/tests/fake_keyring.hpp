#pragma once
// A keyring in memory for the unit tests, which can refuse every call with a reason or never answer until the
// call is stopped; and fixed secrets for the commands that only ask for one.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "secrets/keyring.hpp"
#include "secrets/secret_source.hpp"
#include "settings/host_settings.hpp"

namespace tessary::testing {

class FakeKeyring final : public secrets::Keyring {
 public:
  using Items = std::map<std::string, std::string, std::less<>>;

  explicit FakeKeyring(Items items = {}) : items_(std::move(items)) {}

  // Every call from now on answers this error.
  void refuse(std::string reason) {
    std::lock_guard lock(mutex_);
    refusal_ = std::move(reason);
  }
  // Only storing is refused (a collection that is locked but can be searched).
  void refuse_storing(std::string reason) {
    std::lock_guard lock(mutex_);
    store_refusal_ = std::move(reason);
  }
  // Every call from now on waits until it is stopped.
  void fall_silent() {
    std::lock_guard lock(mutex_);
    silent_ = true;
  }
  // Every call from now on takes this long first: widens the window between two instances' calls.
  void slow_down(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
  }

  Items items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  Result<std::optional<std::string>> find(std::string_view setting, std::stop_token stop) override {
    std::unique_lock lock(mutex_);
    if (auto refused = answer(lock, stop, refusal_)) return Error{*refused};
    const auto found = items_.find(setting);
    return found == items_.end() ? std::optional<std::string>() : std::optional<std::string>(found->second);
  }

  Status store(std::string_view setting, std::string_view value, std::stop_token stop) override {
    std::unique_lock lock(mutex_);
    if (auto refused = answer(lock, stop, refusal_ ? refusal_ : store_refusal_)) return Error{*refused};
    items_[std::string(setting)] = std::string(value);
    return Done{};
  }

 private:
  // Counts the call and plays the keyring's mood; a reason when the call fails.
  std::optional<std::string> answer(std::unique_lock<std::mutex>& lock, const std::stop_token& stop,
                                    const std::optional<std::string>& refusal) {
    ++calls_;
    if (silent_) {
      wake_.wait(lock, stop, [] { return false; });
      return "Operation was cancelled";
    }
    if (delay_.count() > 0) {
      lock.unlock();
      std::this_thread::sleep_for(delay_);
      lock.lock();
    }
    return refusal;
  }

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  Items items_;
  std::optional<std::string> refusal_, store_refusal_;
  bool silent_ = false;
  std::chrono::milliseconds delay_{0};
  int calls_ = 0;
};

class FixedSecrets final : public secrets::SecretSource {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  FixedSecrets() = default;
  explicit FixedSecrets(Values values) : values_(std::move(values)) {}
  Result<std::string> require(std::string_view setting) const override {
    const auto found = values_.find(setting);
    if (found == values_.end()) return Error{settings::missing_setting(setting)};
    return found->second;
  }

 private:
  Values values_;
};

}  // namespace tessary::testing
