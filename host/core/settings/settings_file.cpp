#include "settings/settings_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace tessary::settings {
namespace {

namespace fs = std::filesystem;

// The document as it stands (an empty object for a missing file), keeping the order of its entries.
Result<nlohmann::ordered_json> read_document(const fs::path& path) {
  std::error_code error;
  const auto status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return nlohmann::ordered_json::object();
  if (error) return Error{error.message()};
  if (status.type() != fs::file_type::regular) return Error{"it is not a regular file"};
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error{std::strerror(errno)};
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  try {
    auto document = nlohmann::ordered_json::parse(text);
    if (!document.is_object()) return Error{"it does not hold a JSON object"};
    return document;
  } catch (const nlohmann::json::parse_error& parse_error) {
    return Error{"it is not valid JSON (at byte " + std::to_string(parse_error.byte) + ")"};
  }
}

Status write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return Error{std::strerror(errno)};
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return Done{};
}

// Written beside the target and renamed over it.
Status replace_file(const fs::path& target, const std::string& text) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) return Error{error.message()};
  std::string temporary = target.string() + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return Error{std::strerror(errno)};
  auto written = write_all(fd, text);
  if (written.ok() && ::fsync(fd) != 0) written = Error{std::strerror(errno)};
  if (::close(fd) != 0 && written.ok()) written = Error{std::strerror(errno)};
  if (written.ok() && ::rename(temporary.c_str(), target.c_str()) != 0) written = Error{std::strerror(errno)};
  if (!written.ok()) ::unlink(temporary.c_str());
  return written;
}

}  // namespace

Status write_setting(const std::string& path, std::string_view name, const std::string& value) {
  // A settings file that is a link to the user's own file stays a link; the file it points to is replaced.
  fs::path target = path;
  if (std::error_code error; fs::is_symlink(path, error)) {
    if (auto resolved = fs::weakly_canonical(path, error); !error) target = std::move(resolved);
  }
  auto document = read_document(target);
  Status status = Done{};
  if (!document.ok()) {
    status = Error{document.error()};
  } else {
    document.value()[std::string(name)] = value;
    status = replace_file(target, document.value().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  }
  if (status.ok()) return status;
  return Error{"Cannot store the setting " + std::string(name) + " in " + path + ": " + status.error()};
}

}  // namespace tessary::settings
