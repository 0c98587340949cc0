#pragma once
// Where an installer reports its steps: standard output and standard error in the host, which both land in
// the log file; string streams in tests.
#include <ostream>
#include <string_view>

namespace tessary::update {

struct Progress {
  std::ostream& out;
  std::ostream& err;

  // Flushed at once, so the log shows how far a long step got.
  void step(std::string_view line) const { out << line << std::endl; }
  void problem(std::string_view line) const { err << line << std::endl; }
};

}  // namespace tessary::update
