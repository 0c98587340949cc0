#include "update/archive_unpacker.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "files/regular_file.hpp"
#include "owned.hpp"

namespace tessary::update {
namespace {

using ArchiveReader = Owned<archive, archive_read_free>;

Status unsafe(const std::string& name, const char* reason) {
  return Error{"The update archive holds an unsafe entry: " + name + " (" + reason + ")"};
}

Status unreadable(archive* reader) {
  const char* text = archive_error_string(reader);
  return Error{std::string("The update archive cannot be read: ") + (text ? text : "unknown error")};
}

// The entry's name as a relative path of plain components ("." components dropped), or nothing when it is
// absolute, climbs with "..", or names nothing.
std::optional<std::filesystem::path> relative_name(const char* name) {
  if (name == nullptr || name[0] == '/') return std::nullopt;
  std::filesystem::path relative;
  for (const auto& component : std::filesystem::path(name)) {
    if (component == "..") return std::nullopt;
    if (component.empty() || component == ".") continue;
    relative /= component;
  }
  return relative;
}

struct Entry {
  std::string name;                // as the archive gives it
  std::filesystem::path relative;  // checked: plain components only
  bool folder;
  mode_t mode;
};

// Calls `visit` for each file and folder after checking that it is safe to write; the first error ends the walk.
// A file's visit reads its data from `reader`.
Status each_entry(const std::filesystem::path& archive_path,
                  const std::function<Status(const Entry& entry, archive* reader)>& visit) {
  const ArchiveReader reader(archive_read_new());
  if (!reader) return Error{"The update archive cannot be read: out of memory"};
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_all(reader.get());
  if (archive_read_open_filename(reader.get(), archive_path.c_str(), 1 << 16) != ARCHIVE_OK) {
    return unreadable(reader.get());
  }
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) return Done{};
    if (status < ARCHIVE_WARN) return unreadable(reader.get());
    const char* raw_name = archive_entry_pathname(entry);
    const std::string name = raw_name ? raw_name : "";
    const auto relative = relative_name(raw_name);
    if (!relative) return unsafe(name, "a name outside the archive's folder");
    if (archive_entry_hardlink(entry) != nullptr) return unsafe(name, "a hard link");
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFLNK) return unsafe(name, "a symbolic link");
    if (type != AE_IFREG && type != AE_IFDIR) return unsafe(name, "neither a file nor a folder");
    if (relative->empty()) {
      if (type == AE_IFDIR) continue;  // the archive's own top folder, "./"
      return unsafe(name, "a file without a name");
    }
    // Owner read and write always; execute bits as the archive gives them; nothing set-id or sticky.
    const mode_t mode = (archive_entry_perm(entry) & 0755) | 0600;
    if (auto visited = visit({name, *relative, type == AE_IFDIR, mode}, reader.get()); !visited.ok()) return visited;
  }
}

// Sizes in headers can lie; the bytes actually unpacked are what the cap counts. Each piece read goes to
// `use` (nothing when only counting).
Status read_data(archive* reader, std::uint64_t& unpacked, std::uint64_t size_limit,
                 const std::function<Status(std::string_view piece)>& use) {
  char buffer[1 << 16];
  for (;;) {
    const la_ssize_t got = archive_read_data(reader, buffer, sizeof buffer);
    if (got == 0) return Done{};
    if (got < 0) return unreadable(reader);
    unpacked += static_cast<std::uint64_t>(got);
    if (unpacked > size_limit) {
      return Error{"The update archive unpacks to more than " + std::to_string(size_limit) + " bytes"};
    }
    if (use) {
      if (auto used = use({buffer, static_cast<std::size_t>(got)}); !used.ok()) return used;
    }
  }
}

Status write_entry(archive* reader, const Entry& entry, const std::filesystem::path& destination,
                   std::uint64_t& unpacked, std::uint64_t size_limit) {
  const auto target = destination / entry.relative;
  std::error_code error;
  std::filesystem::create_directories(entry.folder ? target : target.parent_path(), error);
  if (error) return Error{"Failed to unpack " + entry.name + ": " + error.message()};
  if (entry.folder) return Done{};
  // O_EXCL and O_NOFOLLOW: a name given twice, or a file where a folder was, is an error, never an overwrite.
  const files::FileDescriptor file(
      ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, entry.mode));
  if (file.get() < 0) return Error{"Failed to unpack " + entry.name + ": " + std::strerror(errno)};
  return read_data(reader, unpacked, size_limit, [&](std::string_view piece) -> Status {
    if (auto written = files::write_all(file, piece); !written.ok()) {
      return Error{"Failed to unpack " + entry.name + ": " + written.error()};
    }
    return Done{};
  });
}

}  // namespace

Status unpack_archive(const std::filesystem::path& archive_path, const std::filesystem::path& destination,
                      const RoomCheck& room, std::uint64_t size_limit) {
  // Read through once first: what the archive holds is judged, and its size weighed against the room, before
  // anything is written.
  std::uint64_t size = 0;
  const auto counted = each_entry(archive_path, [&](const Entry& entry, archive* reader) -> Status {
    return entry.folder ? Status(Done{}) : read_data(reader, size, size_limit, nullptr);
  });
  if (!counted.ok()) return counted;
  if (auto fits = room(size); !fits.ok()) return fits;
  std::uint64_t unpacked = 0;
  return each_entry(archive_path, [&](const Entry& entry, archive* reader) {
    return write_entry(reader, entry, destination, unpacked, size_limit);
  });
}

}  // namespace tessary::update
