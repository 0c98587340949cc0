#pragma once
// Unpacks a downloaded release archive, refusing anything that could reach outside the destination or fill
// the disk: only regular files and folders, relative names without "..", no links of any kind, a size cap,
// and no more than the disk has room for.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "result.hpp"

namespace tessary::update {

// Far above any release of the application; an archive that unpacks to more is not one of ours.
inline constexpr std::uint64_t kUnpackedSizeLimit = std::uint64_t{1} << 30;

// Whether `bytes` more fit on the disk the archive is unpacked to; an error refuses the archive with its text.
using RoomCheck = std::function<Status(std::uint64_t bytes)>;

// `destination` must be an empty folder the host made. Nothing is written until every entry has been checked
// and the whole unpacked size, counted by reading the archive through, has passed `size_limit` and `room`. On
// a later error (a name given twice, a failed write) part of the archive may have been unpacked; the caller
// throws the folder away. Any thread.
Status unpack_archive(const std::filesystem::path& archive, const std::filesystem::path& destination,
                      const RoomCheck& room, std::uint64_t size_limit = kUnpackedSizeLimit);

}  // namespace tessary::update
