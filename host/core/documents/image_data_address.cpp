/*
 * Judges an image in two independent ways, by the path's extension and by the content's first
 * bytes, and encodes content as a data address. The extension list is wider than the signature
 * list, so a path can pass is_image while its content has no image_type. The encoder puts the type
 * it is given into the address unchecked.
 */
#include "documents/image_data_address.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace tessary::documents {

bool is_image(std::string_view path) {
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(path.substr(dot + 1));
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char above 0x7F can be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 6> kImageExtensions = {"jpg", "jpeg", "png", "gif", "bmp", "svg"};
  return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) != kImageExtensions.end();
}

std::optional<std::string_view> image_type(std::string_view content) {
  struct Signature {
    std::string_view first_bytes;
    std::string_view type;
  };
  static constexpr std::array<Signature, 3> kSignatures = {{
      {"\xFF\xD8\xFF\xE0", "jpeg"},
      {"\x89\x50\x4E\x47", "png"},
      {"\x47\x49\x46\x38", "gif"},
  }};
  for (const auto& signature : kSignatures) {
    // Content shorter than the signature, empty content included, does not match.
    if (content.starts_with(signature.first_bytes)) return signature.type;
  }
  return std::nullopt;
}

std::string image_data_address(std::string_view type, std::string_view content) {
  const std::string prefix = "data:image/" + std::string(type) + ";base64,";
  // Base64 turns each started group of 3 bytes into 4 characters: 5 bytes need 4 * ((5 + 2) / 3) =
  // 8. The extra 1 is for the NUL that EVP_EncodeBlock writes after them.
  std::string address(prefix.size() + 4 * ((content.size() + 2) / 3) + 1, '\0');
  std::copy(prefix.begin(), prefix.end(), address.begin());
  auto* out = reinterpret_cast<unsigned char*>(address.data() + prefix.size());
  const auto* in = reinterpret_cast<const unsigned char*>(content.data());
  // EVP_EncodeBlock takes an int length; an image is capped far below that before it gets here.
  const int written = EVP_EncodeBlock(out, in, static_cast<int>(content.size()));
  // Drops that NUL, which the returned count leaves out.
  address.resize(prefix.size() + static_cast<std::size_t>(written));
  return address;
}

}  // namespace tessary::documents
