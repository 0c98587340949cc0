#pragma once
// Images the user picks are shown from their own content instead of being uploaded.
#include <optional>
#include <string>
#include <string_view>

namespace tessary::documents {

// True when the text after the path's last "." is jpg, jpeg, png, gif, bmp or svg in any letter case. The "."
// may stand in a folder name; a path without one is no image.
bool is_image(std::string_view path);

// "jpeg", "png" or "gif" by the content's first four bytes; nullopt for any other content (BMP and SVG
// included, and a JPEG file that does not start FF D8 FF E0).
std::optional<std::string_view> image_type(std::string_view content);

// "data:image/" + type + ";base64," + the content in standard base64, without line breaks.
std::string image_data_address(std::string_view type, std::string_view content);

}  // namespace tessary::documents
