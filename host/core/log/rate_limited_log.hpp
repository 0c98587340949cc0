#pragma once
// Log lines that a page can cause at will (refused calls, refused navigations) are kept to a few per second,
// so a frame posting junk in a loop cannot fill the disk; the next line written says how many were left out.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

namespace tessary::log {

class RateLimitedLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kLinesPerSecond = 5;

  // The line to write at `now`, with the count of lines left out since the last one written, or nothing
  // when this one is left out. Any thread.
  std::optional<std::string> admit(std::string line, Clock::time_point now);

  // Writes what admit lets through with log_to_file. Any thread.
  void write(std::string line);

 private:
  std::mutex mutex_;
  Clock::time_point window_start_{};
  std::size_t written_in_window_ = 0;
  std::size_t left_out_ = 0;
};

}  // namespace tessary::log
