#pragma once
// A file form as libcurl's MIME structure, sent with its length announced.
#include <curl/curl.h>

#include "net/curl_handles.hpp"
#include "net/file_form.hpp"
#include "result.hpp"

namespace tessary::net {

// The form for the transfer on `easy`. The part carries a Content-Disposition of ours, so libcurl writes none
// and the file name follows our rule (libcurl puts the part's Content-Type first); its content is read through
// `content`, which must outlive the transfer. Any thread.
Result<CurlMime> mime_form(CURL* easy, const FileForm& form, FileFormContent& content);

}  // namespace tessary::net
