#include "net/text_decoding.hpp"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <type_traits>

#include "owned.hpp"
#include "text/utf8.hpp"

namespace tessary::net {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// iconv_t is a plain pointer type.
using Converter = Owned<std::remove_pointer_t<iconv_t>, iconv_close>;

Converter open_converter(const std::string& charset) {
  const iconv_t converter = iconv_open("UTF-8", charset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return Converter();
  return Converter(converter);
}

bool names_utf8(std::string charset) {
  std::transform(charset.begin(), charset.end(), charset.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return charset == "utf-8" || charset == "utf8" || charset == "unicode-1-1-utf-8";
}

}  // namespace

std::string decode_text(std::string_view bytes, std::string_view charset) {
  if (charset.empty() || names_utf8(std::string(charset))) return text::utf8_lossy(bytes);
  const auto converter = open_converter(std::string(charset));
  if (!converter) return text::utf8_lossy(bytes);

  std::string text;
  char buffer[16384];
  auto* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t converted = iconv(converter.get(), &in, &in_left, &out, &out_left);
    text.append(buffer, out - buffer);
    if (converted != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ: an invalid sequence; EINVAL: an incomplete one at the end. Either way one byte is replaced.
    text.append(kReplacement);
    ++in;
    --in_left;
  }
  // Converters that keep shift state may still owe a closing sequence.
  char* out = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(converter.get(), nullptr, nullptr, &out, &out_left);
  text.append(buffer, out - buffer);
  return text;
}

}  // namespace tessary::net
