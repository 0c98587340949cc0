// Test helper: performs the host's log start-up, then writes one stdout line and one log_to_file line.
#include <cstdio>
#include <cstdlib>

#include "log/log_file.hpp"

int main() {
  const auto started = tessary::log::start_log_file(tessary::log::log_file_path());
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.error().c_str());
    return EXIT_FAILURE;
  }
  std::printf("printed line\n");
  tessary::log::log_to_file("logged line");
  std::fprintf(stderr, "error line\n");
  return EXIT_SUCCESS;
}
