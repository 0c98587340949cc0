#include "settings/settings_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <variant>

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

// Held while one instance reads, fills in and replaces the file. The folder is locked rather than the file,
// which each store replaces with a new one.
Result<files::FileDescriptor> lock_folder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Error{error.message()};
  files::FileDescriptor lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (lock.get() < 0) return Error{std::strerror(errno)};
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) return Error{std::strerror(errno)};
  }
  return lock;
}

// The document with `name` set to `value`. A new entry goes into a new object made with room for it, the others
// moved there: growing the old object would copy every value in it, however deep.
nlohmann::ordered_json with_entry(nlohmann::ordered_json document, const std::string& name, std::string value) {
  auto& entries = document.get_ref<nlohmann::ordered_json::object_t&>();
  if (const auto found = entries.find(name); found != entries.end()) {
    found->second = std::move(value);
    return document;
  }
  auto grown = nlohmann::ordered_json::object();
  auto& grown_entries = grown.get_ref<nlohmann::ordered_json::object_t&>();
  grown_entries.reserve(entries.size() + 1);
  for (auto& [key, entry] : entries) grown_entries.emplace_back(key, std::move(entry));
  grown_entries.emplace_back(name, std::move(value));
  return grown;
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

Result<std::string> store_setting_once(const std::string& path, std::string_view name,
                                       const std::function<Result<std::string>()>& create) {
  const auto failed = [&](const std::string& why) {
    return Error{"Cannot store the setting " + std::string(name) + " in " + path + ": " + why};
  };
  // A settings file that is a link to the user's own file stays a link; the file it points to is replaced.
  fs::path target = path;
  if (std::error_code error; fs::is_symlink(path, error)) {
    if (auto resolved = fs::weakly_canonical(path, error); !error) target = std::move(resolved);
  }
  const auto lock = lock_folder(target.parent_path());
  if (!lock.ok()) return failed(lock.error());

  auto read = read_settings_file(target.string());
  if (!read.ok()) return failed("it " + read.error());
  auto document = read.value() ? std::move(*read.value()) : nlohmann::ordered_json::object();
  const std::string key(name);
  if (const auto stored = document.find(key); stored != document.end() && stored->is_string()) {
    return stored->get<std::string>();
  }
  auto value = create();
  if (!value.ok()) return value;
  document = with_entry(std::move(document), key, value.value());
  const auto replaced =
      replace_file(target, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  if (!replaced.ok()) return failed(replaced.error());
  return value;
}

}  // namespace tessary::settings
