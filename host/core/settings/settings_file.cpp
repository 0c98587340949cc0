#include "settings/settings_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <variant>

#include "files/private_folders.hpp"
#include "files/regular_file.hpp"
#include "text/json_input.hpp"

namespace tessary::settings {
namespace {

namespace fs = std::filesystem;

// Written beside the target and renamed over it.
Status replace_file(const fs::path& target, const std::string& text) {
  std::string temporary = target.string() + ".XXXXXX";
  const files::FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));  // mode 0600
  if (file.get() < 0) return Error{std::strerror(errno)};
  auto written = files::write_all(file, text);
  if (written.ok() && ::fsync(file.get()) != 0) written = Error{std::strerror(errno)};
  if (written.ok() && ::rename(temporary.c_str(), target.c_str()) != 0) written = Error{std::strerror(errno)};
  if (!written.ok()) ::unlink(temporary.c_str());
  return written;
}

// The file a link in the settings file's place points to: a settings file that is a link to the user's own
// file stays a link, and the file it points to is replaced.
fs::path link_target(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  auto resolved = fs::weakly_canonical(path, error);
  return error ? fs::path(path) : resolved;
}

}  // namespace

Result<std::optional<nlohmann::ordered_json>> read_settings_file(const std::string& path) {
  const auto file = files::open_regular_file(path);
  if (!file.ok()) {
    if (file.error() == std::strerror(ENOENT)) return std::optional<nlohmann::ordered_json>{};
    return Error{"cannot be read: " + file.error()};
  }
  const std::string text = files::read_up_to(file.value(), kSettingsFileLimit + 1);
  if (text.size() > kSettingsFileLimit) return Error{"is larger than " + std::to_string(kSettingsFileLimit >> 20) + " MiB"};
  auto read = text::read_json<nlohmann::ordered_json>(text);
  if (const auto* refusal = std::get_if<text::JsonRefusal>(&read)) {
    // The reader's own description quotes the text near the fault.
    return Error{refusal->too_deep ? "is " + refusal->description
                                   : "is not valid JSON (at byte " + std::to_string(refusal->byte) + ")"};
  }
  auto& document = std::get<nlohmann::ordered_json>(read);
  if (!document.is_object()) return Error{"is not a JSON object"};
  return std::optional<nlohmann::ordered_json>(std::move(document));
}

Result<files::FileDescriptor> lock_settings(const std::string& path) {
  // The folder is locked rather than the file, which each change replaces with a new one.
  const fs::path folder = link_target(path).parent_path();
  if (const auto error = files::create_private_folders(folder)) return Error{error.message()};
  files::FileDescriptor lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (lock.get() < 0) return Error{std::strerror(errno)};
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return Error{std::strerror(errno)};
  }
  return lock;
}

namespace {

// Reads the file under the lock, lets `change` edit its entries, and replaces the file when it says it did.
// A missing file is made when `change` edits the empty object.
Status change_settings(const std::string& path, const std::function<bool(nlohmann::ordered_json&)>& change) {
  const fs::path target = link_target(path);
  const auto lock = lock_settings(path);
  if (!lock.ok()) return Error{"cannot be locked: " + lock.error()};
  auto read = read_settings_file(target.string());
  if (!read.ok()) return Error{read.error()};
  nlohmann::ordered_json document = read.value() ? std::move(*read.value()) : nlohmann::ordered_json::object();
  if (!change(document)) return Done{};
  const auto replaced =
      replace_file(target, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (!replaced.ok()) return Error{"cannot be rewritten: " + replaced.error()};
  return Done{};
}

}  // namespace

Status remove_settings(const std::string& path, const std::map<std::string, std::string, std::less<>>& entries) {
  return change_settings(path, [&entries](nlohmann::ordered_json& document) {
    bool changed = false;
    for (const auto& [name, value] : entries) {
      const auto stored = document.find(name);
      if (stored == document.end() || !stored->is_string() || stored->get<std::string>() != value) continue;
      document.erase(stored);
      changed = true;
    }
    return changed;
  });
}

Status write_setting(const std::string& path, std::string_view name, const std::string& value) {
  return change_settings(path, [name, &value](nlohmann::ordered_json& document) {
    const std::string key(name);
    if (document.contains(key) && document[key] == value) return false;
    document[key] = value;
    return true;
  });
}

}  // namespace tessary::settings
