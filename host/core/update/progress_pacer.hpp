#pragma once
// Decides which download pieces are reported to the page: enough for a bar that visibly moves, few enough
// that a fast download does not flood the page with events.
#include <chrono>
#include <cstdint>
#include <optional>

namespace tessary::update {

inline constexpr std::chrono::milliseconds kProgressInterval{250};

class ProgressPacer {
 public:
  // True for the first piece, for one arriving at least kProgressInterval after the last reported one, and
  // for the piece that completes the total.
  bool due(std::chrono::steady_clock::time_point now, std::uint64_t received, std::uint64_t total) {
    if (last_ && received < total && now - *last_ < kProgressInterval) return false;
    last_ = now;
    return true;
  }

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace tessary::update
