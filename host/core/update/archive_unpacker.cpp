#include "update/archive_unpacker.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Sizes in headers can lie; the bytes actually unpacked are what the cap counts.
Status write_entry(archive* reader, const std::filesystem::path& target, const std::string& name, mode_t mode,
                   std::uint64_t& unpacked, std::uint64_t size_limit) {
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return Error{"Failed to unpack " + name + ": " + error.message()};
  // O_EXCL and O_NOFOLLOW: a name given twice, or a file where a folder was, is an error, never an overwrite.
  const files::FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (file.get() < 0) return Error{"Failed to unpack " + name + ": " + std::strerror(errno)};
  char buffer[1 << 16];
  for (;;) {
    const la_ssize_t got = archive_read_data(reader, buffer, sizeof buffer);
    if (got == 0) return Done{};
    if (got < 0) return unreadable(reader);
    unpacked += static_cast<std::uint64_t>(got);
    if (unpacked > size_limit) {
      return Error{"The update archive unpacks to more than " + std::to_string(size_limit) + " bytes"};
    }
    if (auto written = files::write_all(file, {buffer, static_cast<std::size_t>(got)}); !written.ok()) {
      return Error{"Failed to unpack " + name + ": " + written.error()};
    }
  }
}

}  // namespace

Status unpack_archive(const std::filesystem::path& archive_path, const std::filesystem::path& destination,
                      std::uint64_t size_limit) {
  const ArchiveReader reader(archive_read_new());
  if (!reader) return Error{"The update archive cannot be read: out of memory"};
  archive_read_support_filter_all(reader.get());
  archive_read_support_format_all(reader.get());
  if (archive_read_open_filename(reader.get(), archive_path.c_str(), 1 << 16) != ARCHIVE_OK) {
    return unreadable(reader.get());
  }
  std::uint64_t unpacked = 0;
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
    const auto target = destination / *relative;
    if (type == AE_IFDIR) {
      std::error_code error;
      std::filesystem::create_directories(target, error);
      if (error) return Error{"Failed to unpack " + name + ": " + error.message()};
      continue;
    }
    // Owner read and write always; execute bits as the archive gives them; nothing set-id or sticky.
    const mode_t mode = (archive_entry_perm(entry) & 0755) | 0600;
    if (auto written = write_entry(reader.get(), target, name, mode, unpacked, size_limit); !written.ok()) {
      return written;
    }
  }
}

}  // namespace tessary::update
