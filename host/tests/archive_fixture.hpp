#pragma once
// Writes small tar.gz archives for tests, with any entry a hostile archive could hold.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessary::testing {

struct ArchiveEntry {
  std::string name;
  std::string content = {};  // regular files
  mode_t type = AE_IFREG;   // AE_IFREG, AE_IFDIR, AE_IFLNK, AE_IFCHR, ...
  mode_t permissions = 0644;
  std::string link = {};       // target of a symbolic link
  std::string hard_link = {};  // makes the entry a hard link to this name
};

inline void write_archive(const std::filesystem::path& path, const std::vector<ArchiveEntry>& entries) {
  archive* writer = archive_write_new();
  archive_write_add_filter_gzip(writer);
  archive_write_set_format_pax_restricted(writer);
  archive_write_open_filename(writer, path.c_str());
  for (const auto& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_filetype(entry, item.type);
    archive_entry_set_perm(entry, item.permissions);
    if (!item.link.empty()) archive_entry_set_symlink(entry, item.link.c_str());
    if (!item.hard_link.empty()) archive_entry_set_hardlink(entry, item.hard_link.c_str());
    if (item.type == AE_IFCHR) archive_entry_set_rdev(entry, makedev(1, 3));
    archive_entry_set_size(entry, item.type == AE_IFREG && item.hard_link.empty() ? item.content.size() : 0);
    archive_write_header(writer, entry);
    if (item.type == AE_IFREG && item.hard_link.empty()) archive_write_data(writer, item.content.data(), item.content.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
}

}  // namespace tessary::testing
