// A downloaded release archive unpacked into a fresh folder. Whatever the archive holds, nothing may appear
// beside that folder: an entry that got out would be there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "scratch_folder.hpp"
#include "update/archive_unpacker.hpp"

using namespace tessary;

namespace {

// Small enough that each run stays quick, large enough for the seeds.
constexpr std::uint64_t kSizeLimit = 1u << 20;
constexpr std::uint64_t kRoom = 256u << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder scratch;
  const auto archive = scratch.path() / "release.tar.gz";
  const auto destination = scratch.path() / "unpacked";
  fuzz::write_file(archive, data, size);
  std::filesystem::create_directory(destination);
  const update::RoomCheck room = [](std::uint64_t bytes) -> Status {
    if (bytes > kRoom) return Error{"too little free space"};
    return Done{};
  };
  (void)update::unpack_archive(archive, destination, room, kSizeLimit);
  std::filesystem::remove_all(destination);
  std::filesystem::remove(archive);
  if (!std::filesystem::is_empty(scratch.path())) std::abort();
  return 0;
}
