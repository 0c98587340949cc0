#pragma once
// Where the save dialog of a download starts: the folder it opens in and the name it offers. A page chooses
// the name it suggests, so the name is only a proposal the user sees and confirms.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::downloads {

// Offered when nothing of the page's name is left.
inline constexpr std::string_view kFallbackFileName = "download";

// The page's suggested name without folder parts (either slash), without the leading dots and spaces that
// would hide the file, control characters as "_", and at most 255 bytes (the longest file name on common file
// systems), cut at a character boundary; kFallbackFileName when that leaves nothing.
std::string suggested_file_name(std::string_view page_name);

// The download folder when it names an existing folder, else home.
std::filesystem::path default_save_folder(const std::optional<std::filesystem::path>& download_folder,
                                          const std::filesystem::path& home);

}  // namespace tessary::downloads
