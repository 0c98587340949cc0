// The release server's version file: each member the update reads, the version ordered against the running
// one, and each release entry's signature checked against the built-in keys over its signed text.
#include <cstddef>
#include <cstdint>

#include "update/release_signature.hpp"
#include "update/version_file.hpp"
#include "update/version_order.hpp"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto trusted = update::built_in_release_keys();
  const auto parsed = update::parse_version_file(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok()) return 0;
  const auto& file = parsed.value();
  const auto version = update::latest_version(file);
  const std::string shown = version.ok() ? version.value() : "";
  (void)update::compare_versions(shown, "0.0.25");
  const auto digest = update::disk_image_digest(file);
  if (const auto image = update::disk_image_signature(file); image.ok() && image.value() && digest.ok()) {
    const update::SignedFacts facts{shown, "arm64", digest.value(), image.value()->size};
    (void)update::check_release_signature(facts, image.value()->signature, image.value()->key, trusted);
  }
  for (const char* arch : {"x86_64", "aarch64"}) {
    const auto build = update::linux_build(file, arch);
    if (!build.ok() || !build.value()) continue;
    const auto& entry = *build.value();
    const update::SignedFacts facts{shown, arch, entry.sha256, entry.size.value_or(0)};
    (void)update::canonical_release_text(facts);
    (void)update::check_release_signature(facts, entry.signature, entry.key, trusted);
  }
  return 0;
}
