#pragma once
// Unpacks a downloaded release archive, refusing anything that could reach outside the destination or fill
// the disk: only regular files and folders, relative names without "..", no links of any kind, a size cap.
#include <cstdint>
#include <filesystem>

#include "result.hpp"

namespace tessary::update {

// Far above any release of the application; an archive that unpacks to more is not one of ours.
inline constexpr std::uint64_t kUnpackedSizeLimit = std::uint64_t{1} << 30;

// `destination` must be an empty folder the host made. On an error part of the archive may have been
// unpacked into it; the caller throws the folder away. Any thread.
Status unpack_archive(const std::filesystem::path& archive, const std::filesystem::path& destination,
                      std::uint64_t size_limit = kUnpackedSizeLimit);

}  // namespace tessary::update
