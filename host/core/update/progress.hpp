#pragma once
// Where an installer reports its steps: lines on standard output and standard error in the host, which both
// land in the log file (string streams in tests), and, for the page's progress bar, step events.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

namespace tessary::update {

// The steps the page shows: "downloading" (with bytes received of the total), "verifying", "installing".
using StepEvent = std::function<void(std::string_view step, std::uint64_t received, std::uint64_t total)>;

struct Progress {
  std::ostream& out;
  std::ostream& err;
  StepEvent event = {};

  // Flushed at once, so the log shows how far a long step got.
  void step(std::string_view line) const { out << line << std::endl; }
  void problem(std::string_view line) const { err << line << std::endl; }
  void report(std::string_view step, std::uint64_t received = 0, std::uint64_t total = 0) const {
    if (event) event(step, received, total);
  }
};

}  // namespace tessary::update
