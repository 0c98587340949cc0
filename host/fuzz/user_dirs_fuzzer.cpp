// The desktop's user-dirs.dirs file, read for the desktop and download folders; and the macOS rule, given the
// same bytes as a user name.
#include <cstddef>
#include <cstdint>

#include "platform/folder_rules.hpp"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"XDG_DESKTOP_DIR", "XDG_DOWNLOAD_DIR"}) (void)platform::xdg_user_dir(text, key, "/home/alice");
  (void)platform::users_desktop_folder(text);
  return 0;
}
