/*
 * Builds libcurl's MIME structure for one file part and connects it to the content reader through
 * two callbacks. libcurl pulls the bytes during the transfer, so building the form reads nothing
 * from the file.
 */
#include "net/mime_form.hpp"

#include <cstdio>

namespace tessary::net {
namespace {

// A count of 0 tells libcurl the part is complete. On a read error only the abort code goes back;
// the text stays in the content object's error().
size_t read_content(char* buffer, size_t size, size_t count, void* arg) {
  const auto read = static_cast<FileFormContent*>(arg)->read({buffer, size * count});
  return read.ok() ? read.value() : CURL_READFUNC_ABORT;
}

// libcurl only ever asks to go back to the start, to send the body again.
int seek_content(void* arg, curl_off_t offset, int origin) {
  if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
  static_cast<FileFormContent*>(arg)->rewind();
  return CURL_SEEKFUNC_OK;
}

}  // namespace

Result<CurlMime> mime_form(CURL* easy, const FileForm& form, FileFormContent& content) {
  const Error failed{"Failed to build the upload form"};
  CurlMime mime(curl_mime_init(easy));
  if (!mime) return failed;
  curl_mimepart* part = curl_mime_addpart(mime.get());
  if (part == nullptr) return failed;
  CurlList headers;
  if (!append_line(headers, form_disposition_header(form)) || curl_mime_headers(part, headers.get(), 1) != CURLE_OK) {
    return failed;
  }
  // Released only after curl_mime_headers succeeded; on the failure path above, the list is still
  // ours and is freed on return.
  headers.release();  // the part owns them now
  // The null argument is the free callback: the part only borrows `content`.
  if (curl_mime_type(part, form.content_type.c_str()) != CURLE_OK ||
      curl_mime_data_cb(part, static_cast<curl_off_t>(content.size()), read_content, seek_content, nullptr,
                        &content) != CURLE_OK) {
    return failed;
  }
  return mime;
}

}  // namespace tessary::net
