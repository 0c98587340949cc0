#pragma once
// A multipart/form-data body of one file part, streamed from an open file while the request is sent.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "files/file_descriptor.hpp"
#include "result.hpp"

namespace tessary::net {

// The file name as a quoted-string value: a backslash or a double quote gets a backslash; CR and LF are
// written %0D and %0A, since a backslash would not keep them from ending the header line.
std::string escape_form_file_name(std::string_view file_name);

class MultipartFileForm {
 public:
  // `file` is read from its current offset and must outlive the form. The boundary is random.
  MultipartFileForm(std::string_view part_name, std::string_view file_name, std::string_view part_content_type,
                    const files::FileDescriptor& file);

  // "Content-Type: multipart/form-data; boundary=..."
  std::string content_type_header() const;

  // The next piece of the body into `buffer`; 0 once the closing boundary is out. A file read error is an
  // error value with the system's description.
  Result<std::size_t> fill(std::span<char> buffer);

 private:
  std::string boundary_;
  std::string head_;  // boundary line and the part's headers
  std::string tail_;  // the closing boundary
  std::size_t head_sent_ = 0;
  std::size_t tail_sent_ = 0;
  bool file_done_ = false;
  const files::FileDescriptor& file_;
};

}  // namespace tessary::net
