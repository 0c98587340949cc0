/*
 * Produces a multipart body in three stages: the part's head, the file's bytes, then the closing
 * boundary. Repeated calls to fill() move through them in that order, each call serving one stage,
 * so a piece may be shorter than the buffer before the body has ended. The boundary chosen at
 * construction is shared by the head, the tail and the request's Content-Type header.
 */
#include "net/multipart_form.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <random>

#include "files/regular_file.hpp"

namespace tessary::net {
namespace {

// Each byte becomes two hex digits, high half first (0xA7 gives "a7"), so 16 bytes add 32
// characters to the 13 of the prefix.
std::string random_boundary() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
  }
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string boundary = "tessary-form-";
  for (const unsigned char byte : bytes) {
    boundary += kHex[byte >> 4];
    boundary += kHex[byte & 0x0F];
  }
  return boundary;
}

// Copies what is left of `text` after `sent` into the buffer.
std::size_t copy_rest(const std::string& text, std::size_t& sent, std::span<char> buffer) {
  const std::size_t count = std::min(buffer.size(), text.size() - sent);
  std::copy_n(text.data() + sent, count, buffer.data());
  sent += count;
  return count;
}

}  // namespace

std::string escape_form_file_name(std::string_view file_name) {
  std::string escaped;
  for (const char c : file_name) {
    if (c == '\\' || c == '"') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\r') {
      escaped += "%0D";
    } else if (c == '\n') {
      escaped += "%0A";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

MultipartFileForm::MultipartFileForm(std::string_view part_name, std::string_view file_name,
                                     std::string_view part_content_type, const files::FileDescriptor& file)
    : boundary_(random_boundary()), file_(file) {
  head_ = "--" + boundary_ + "\r\nContent-Disposition: form-data; name=\"" + std::string(part_name) +
          "\"; filename=\"" + escape_form_file_name(file_name) + "\"\r\nContent-Type: " +
          std::string(part_content_type) + "\r\n\r\n";
  // The leading CRLF belongs to the delimiter, not to the file, so the receiver gets the file's
  // bytes unchanged.
  tail_ = "\r\n--" + boundary_ + "--\r\n";
}

std::string MultipartFileForm::content_type_header() const {
  return "Content-Type: multipart/form-data; boundary=" + boundary_;
}

Result<std::size_t> MultipartFileForm::fill(std::span<char> buffer) {
  // A head longer than the buffer goes out over several calls before the file is touched.
  if (head_sent_ < head_.size()) return copy_rest(head_, head_sent_, buffer);
  if (!file_done_) {
    auto count = files::read_some(file_, buffer.data(), buffer.size());
    if (!count.ok()) return Error{"reading the file failed: " + count.error()};
    if (count.value() > 0) return count;
    // Remembered so that later calls go straight to the tail and do not read the file again. The
    // 53-byte tail with a 40-byte buffer goes out as 40, then 13, then 0.
    file_done_ = true;
  }
  return copy_rest(tail_, tail_sent_, buffer);
}

}  // namespace tessary::net
