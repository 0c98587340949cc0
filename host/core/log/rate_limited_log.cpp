/*
 * Counts lines in windows of at least one second under a mutex; a window begins with the first
 * line to arrive after the last one expired.
 */
#include "log/rate_limited_log.hpp"

#include "log/log_file.hpp"

namespace tessary::log {

std::optional<std::string> RateLimitedLog::admit(std::string line, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (now - window_start_ >= std::chrono::seconds(1)) {
    window_start_ = now;
    written_in_window_ = 0;
  }
  if (written_in_window_ == kLinesPerSecond) {
    // Kept across windows: of 8 lines in one window 3 are left out, and the next window's first
    // line reports them.
    ++left_out_;
    return std::nullopt;
  }
  ++written_in_window_;
  if (left_out_ > 0) {
    line += " (" + std::to_string(left_out_) + " more like it left out of the log)";
    left_out_ = 0;
  }
  return line;
}

void RateLimitedLog::write(std::string line) {
  // The mutex is already released here, so slow file output does not hold up other callers of
  // admit.
  if (auto admitted = admit(std::move(line), Clock::now())) log_to_file(*admitted);
}

}  // namespace tessary::log
