/*
 * Orders versions by the numeric value of their parts, so "1.10" comes after "1.9", which a text
 * comparison would reverse.
 */
#include "update/version_order.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

namespace tessary::update {
namespace {

std::optional<std::vector<std::uint64_t>> parts_of(std::string_view version) {
  std::vector<std::uint64_t> parts;
  for (;;) {
    const auto dot = version.find('.');
    const auto part = version.substr(0, dot);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // Rejects empty parts ("1..2", "1."), signs, trailing letters ("1.2b") and numbers beyond 64
    // bits.
    if (part.empty() || error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(number);
    if (dot == std::string_view::npos) return parts;
    version.remove_prefix(dot + 1);
  }
}

}  // namespace

std::optional<std::strong_ordering> compare_versions(std::string_view a, std::string_view b) {
  const auto left = parts_of(a);
  const auto right = parts_of(b);
  if (!left || !right) return std::nullopt;
  // The first differing part decides. For "1.2" and "1.2.1" the third round compares 0 with 1,
  // giving less.
  for (std::size_t i = 0; i < std::max(left->size(), right->size()); ++i) {
    const auto x = i < left->size() ? (*left)[i] : 0;
    const auto y = i < right->size() ? (*right)[i] : 0;
    if (x != y) return x <=> y;
  }
  return std::strong_ordering::equal;
}

}  // namespace tessary::update
