#pragma once
// A multipart/form-data body of one file part: what it holds, how its file name is written, and its content
// read from the open file as the request is sent.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_descriptor.hpp"
#include "result.hpp"

namespace tessary::net {

// Gives the open file a form sends. Called when the transfer begins, not when it is asked for, so that a form
// waiting its turn behind other transfers holds no descriptor; an error ends the transfer with its text.
using FileOpener = std::function<Result<std::shared_ptr<const files::FileDescriptor>>()>;

struct FileForm {
  std::string part_name;
  std::string file_name;  // written by escape_form_file_name
  std::string content_type;
  // The file is sent from its start, as long as it was when the transfer began. Shared: it stays open while the
  // transfer reads it, however long its sender waits.
  FileOpener open;
};

// The file name as a quoted-string value: a backslash or a double quote gets a backslash, which parsers that
// read quoted pairs give back exactly; CR and LF are written %0D and %0A, since a backslash would not keep them
// from ending the header line. (libcurl's own writing turns a double quote into %22 and leaves a backslash
// alone, or with its backslash option lets CR and LF through.)
std::string escape_form_file_name(std::string_view file_name);

// "Content-Disposition: form-data; name=\"...\"; filename=\"...\"" for the part.
std::string form_disposition_header(const FileForm& form);

// The part's content as the HTTP library asks for it: the first `size` bytes of the file, read at an offset of
// its own, so that the body can be sent again from the start (a redirect that keeps the method).
class FileFormContent {
 public:
  FileFormContent(const files::FileDescriptor& file, std::size_t size) : file_(file), size_(size) {}

  std::size_t size() const { return size_; }

  // The next bytes into `buffer`; 0 once `size` bytes are out. A read error, or a file that ends before them
  // (it shrank meanwhile: the announced length can no longer be kept), is an error value, kept in error().
  Result<std::size_t> read(std::span<char> buffer);
  void rewind() { sent_ = 0; }

  const std::optional<std::string>& error() const { return error_; }

 private:
  const files::FileDescriptor& file_;
  std::size_t size_;
  std::size_t sent_ = 0;
  std::optional<std::string> error_;
};

}  // namespace tessary::net
