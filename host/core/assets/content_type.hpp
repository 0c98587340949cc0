#pragma once
#include <string_view>

namespace tessary::assets {

// The content type a file is served with, chosen by its extension.
std::string_view content_type_for(std::string_view path);

}  // namespace tessary::assets
