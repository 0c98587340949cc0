/*
 * Reads the parsed version file member by member and turns each into a typed value or an error
 * text. parse_version_file comes first, and the other functions take the JSON value it returns
 * without changing it. Optional parts have three outcomes: absent gives an empty optional,
 * malformed gives an error, and otherwise the value is filled in. Signatures and digests are
 * passed on as text, without being checked here.
 */
#include "update/version_file.hpp"

#include "text/json_input.hpp"

namespace tessary::update {
namespace {

// Null stands for a missing member, one of another type (such as "version": 3) and a value that is
// no object, so callers need one test. The pointer refers into `object` and is valid only while
// that lives unchanged.
const nlohmann::json* text_member(const nlohmann::json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? &*found : nullptr;
}

// Refuses path separators and ".." anywhere in the name, so even "a..b" fails. A NUL is refused
// because C interfaces would cut the name short there.
bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

Result<nlohmann::json> parse_version_file(std::string_view body) {
  auto read = text::read_json<nlohmann::json>(body);
  if (const auto* refusal = std::get_if<text::JsonRefusal>(&read)) {
    return Error{"Failed to parse response JSON: " + refusal->description};
  }
  return std::get<nlohmann::json>(std::move(read));
}

Result<std::string> latest_version(const nlohmann::json& version_file) {
  if (const auto* version = text_member(version_file, "version")) return version->get<std::string>();
  return Error{"Version key not found in the JSON."};
}

Result<std::string> disk_image_digest(const nlohmann::json& version_file) {
  if (const auto* digest = text_member(version_file, "sha256")) return digest->get<std::string>();
  return Error{"the version file has no text member sha256"};
}

Result<std::optional<ImageSignature>> disk_image_signature(const nlohmann::json& version_file) {
  const auto* signature = text_member(version_file, "signature");
  if (signature == nullptr) return std::optional<ImageSignature>{};
  const auto size = version_file.find("size");
  // The parser stores whole numbers from 0 up as unsigned, so -1, 1.5 and "12" all end in this
  // error. The size is part of the signed text, so a signature without it could not be checked.
  if (size == version_file.end() || !size->is_number_unsigned()) {
    return Error{"the version file signs the image but gives no size for it"};
  }
  const auto* key = text_member(version_file, "key");
  return std::optional<ImageSignature>{ImageSignature{size->get<std::uint64_t>(), signature->get<std::string>(),
                                                      key ? std::optional(key->get<std::string>()) : std::nullopt}};
}

// No object, no "linux" member or no entry for `arch` means there is no build. Once an entry
// exists, a missing file or digest is an error.
Result<std::optional<LinuxBuild>> linux_build(const nlohmann::json& version_file, std::string_view arch) {
  if (!version_file.is_object()) return std::optional<LinuxBuild>{};
  const auto builds = version_file.find("linux");
  if (builds == version_file.end()) return std::optional<LinuxBuild>{};
  if (!builds->is_object()) return Error{"The version file's member linux is not an object"};
  const auto entry = builds->find(std::string(arch));
  if (entry == builds->end()) return std::optional<LinuxBuild>{};
  const std::string label = "The version file's entry linux." + std::string(arch);
  const auto* file = text_member(*entry, "file");
  const auto* digest = text_member(*entry, "sha256");
  if (file == nullptr || digest == nullptr) return Error{label + " needs the texts file and sha256"};
  LinuxBuild build{file->get<std::string>(), digest->get<std::string>()};
  // Unlike for the disk image, a size of the wrong kind is not an error here; it stays empty, just
  // like a missing one.
  if (const auto size = entry->find("size"); size != entry->end() && size->is_number_unsigned()) {
    build.size = size->get<std::uint64_t>();
  }
  if (const auto* signature = text_member(*entry, "signature")) build.signature = signature->get<std::string>();
  if (const auto* key = text_member(*entry, "key")) build.key = key->get<std::string>();
  if (!is_plain_file_name(build.file)) return Error{label + " names no plain file: " + build.file};
  return std::optional<LinuxBuild>{std::move(build)};
}

}  // namespace tessary::update
