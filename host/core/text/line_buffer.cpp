/*
 * Characters gather in partial_ across calls, so a line split between pieces comes out whole, and
 * "\r\n" ends just one line because the second finish finds nothing.
 */
#include "text/line_buffer.hpp"

namespace tessary::text {

void LineBuffer::add(std::string_view piece, const LineSink& each_line) {
  for (const char c : piece) {
    if (c == '\n' || c == '\r') {
      finish(each_line);
      continue;
    }
    partial_.push_back(c);
    if (partial_.size() == kLongestLine) finish(each_line);
  }
}

void LineBuffer::finish(const LineSink& each_line) {
  if (partial_.empty()) return;
  each_line(partial_);
  partial_.clear();
}

}  // namespace tessary::text
