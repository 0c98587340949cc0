#pragma once
// Cuts a stream of text pieces into lines, as a program's output arrives.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tessary::text {

using LineSink = std::function<void(std::string_view line)>;

class LineBuffer {
 public:
  // A carriage return ends a line too: progress meters redraw their line with it, and each drawing is a line
  // of its own to someone reading along. Empty lines are dropped. A line longer than kLongestLine is handed on
  // in pieces of that length, so a program that never ends its line cannot grow the buffer without bound.
  void add(std::string_view piece, const LineSink& each_line);
  // Hands on the unfinished last line, if there is one.
  void finish(const LineSink& each_line);

  static constexpr std::size_t kLongestLine = 4096;

 private:
  std::string partial_;
};

}  // namespace tessary::text
