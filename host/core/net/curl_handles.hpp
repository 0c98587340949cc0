#pragma once
// Owners of libcurl's C handles.
#include <curl/curl.h>

#include <string>

#include "owned.hpp"

namespace tessary::net {

using CurlEasy = Owned<CURL, curl_easy_cleanup>;
using CurlMulti = Owned<CURLM, curl_multi_cleanup>;
using CurlList = Owned<curl_slist, curl_slist_free_all>;
// Made with curl_mime_init for one easy handle, and freed only once that handle no longer sends it.
using CurlMime = Owned<curl_mime, curl_mime_free>;

// Fresh handles; libcurl's global state is set up once, before the first handle of any thread. Null when
// libcurl cannot allocate one. Any thread.
CurlEasy new_curl_easy();
CurlMulti new_curl_multi();

// Appends a copy of `line` to `list`; false, with the list as it was, when libcurl cannot allocate it.
bool append_line(CurlList& list, const std::string& line);

}  // namespace tessary::net
