/*
 * Writes the header line of a form's one file part and supplies that part's bytes from the open
 * file. The reader moves its own offset over a fixed size, so the announced length stays true or
 * the read ends in an error.
 */
#include "net/file_form.hpp"

#include <algorithm>

#include "files/regular_file.hpp"

namespace tessary::net {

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

std::string form_disposition_header(const FileForm& form) {
  return "Content-Disposition: form-data; name=\"" + form.part_name + "\"; filename=\"" +
         escape_form_file_name(form.file_name) + "\"";
}

Result<std::size_t> FileFormContent::read(std::span<char> buffer) {
  const std::size_t wanted = std::min(buffer.size(), size_ - sent_);
  // Returning here keeps the meaning of a zero count below clear: some bytes were still due, so
  // zero can only mean the file ended early.
  if (wanted == 0) return std::size_t{0};
  auto count = files::read_some_at(file_, buffer.data(), wanted, sent_);
  if (count.ok() && count.value() == 0) count = Error{"the file became shorter while it was being sent"};
  if (!count.ok()) {
    error_ = "reading the file failed: " + count.error();
    return Error{*error_};
  }
  // The count is at most `wanted`, so `sent_` never passes `size_` and the subtraction above
  // cannot wrap.
  sent_ += count.value();
  return count;
}

}  // namespace tessary::net
