#pragma once
// Orders release versions, so an update can refuse anything that is not newer than the running build: an
// older release, even one properly signed, may carry a fault that was since mended.
#include <compare>
#include <optional>
#include <string_view>

namespace tessary::update {

// Versions are dot-separated decimal numbers ("0.0.25", "1.10"); a missing part counts as 0, so "1.2" and
// "1.2.0" are the same version. Nothing when either text is not of that form.
std::optional<std::strong_ordering> compare_versions(std::string_view a, std::string_view b);

}  // namespace tessary::update
