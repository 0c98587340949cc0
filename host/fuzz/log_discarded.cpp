// The parsers log what they refuse; under the fuzzer the line is built, its memory touched, and dropped, so that
// millions of runs write nothing to the user's desktop.
#include <numeric>

#include "log/log_file.hpp"

namespace tessary::log {

void log_to_file(std::string_view message) {
  volatile unsigned char sum = std::accumulate(message.begin(), message.end(), 0u);
  (void)sum;
}

}  // namespace tessary::log
