#include "bridge/call_ids.hpp"

#include <limits>

namespace tessary::bridge {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool at_end() {
    skip_space();
    return at_ >= text_.size();
  }
  char peek() {
    skip_space();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  bool take(char wanted) {
    if (peek() != wanted) return false;
    ++at_;
    return true;
  }

  // A string's content as written, escapes left as they are; the scan is at its opening quote.
  std::optional<std::string_view> string() {
    if (!take('"')) return std::nullopt;
    const std::size_t start = at_;
    for (; at_ < text_.size(); ++at_) {
      if (text_[at_] == '\\') {
        ++at_;
      } else if (text_[at_] == '"') {
        return text_.substr(start, at_++ - start);
      }
    }
    return std::nullopt;
  }

  // An unsigned integer that fits 32 bits, or nothing (a sign, a fraction, an exponent, a leading zero, or
  // too large); the scan goes past whatever scalar is there.
  std::optional<std::uint32_t> id() {
    if (const char first = peek(); first < '0' || first > '9') {
      skip_value();
      return std::nullopt;
    }
    const std::size_t start = at_;
    std::uint64_t value = 0;
    bool fits = true;
    for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_) {
      value = value * 10 + static_cast<unsigned>(text_[at_] - '0');
      fits = fits && value <= std::numeric_limits<std::uint32_t>::max();
    }
    const std::size_t digits = at_ - start;
    const bool plain = digits > 0 && !(digits > 1 && text_[start] == '0') && ends_scalar();
    skip_scalar();
    if (!plain || !fits) return std::nullopt;
    return static_cast<std::uint32_t>(value);
  }

  // Goes past one value of any depth, counting brackets instead of recursing. False when the text ends first.
  bool skip_value() {
    const char first = peek();
    if (first == '"') return string().has_value();
    if (first != '{' && first != '[') {
      skip_scalar();
      return true;
    }
    std::size_t depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        if (!string()) return false;
        if (depth == 0) return true;
        continue;
      }
      ++at_;
      if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return true;
      }
    }
    return false;
  }

 private:
  static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool is_delimiter(char c) { return is_space(c) || c == ',' || c == '}' || c == ']'; }

  void skip_space() {
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
  }
  bool ends_scalar() const { return at_ >= text_.size() || is_delimiter(text_[at_]); }
  void skip_scalar() {
    while (at_ < text_.size() && !is_delimiter(text_[at_])) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

CallIds scan_call_ids(std::string_view text) {
  CallIds ids;
  Scanner scan(text);
  if (!scan.take('{')) return ids;
  while (!scan.at_end() && !scan.take('}')) {
    if (scan.take(',')) continue;
    const auto name = scan.string();
    if (!name || !scan.take(':')) break;
    if (*name == "callback") {
      ids.callback = scan.id();
    } else if (*name == "error") {
      ids.error = scan.id();
    } else if (*name == "cmd" && scan.peek() == '"') {
      const auto command = scan.string();
      if (!command) break;
      ids.command = std::string(*command);
    } else if (!scan.skip_value()) {
      break;
    }
  }
  return ids;
}

}  // namespace tessary::bridge
