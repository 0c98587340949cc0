#pragma once
// Owners of libcurl's C handles.
#include <curl/curl.h>

#include "owned.hpp"

namespace tessary::net {

using CurlEasy = Owned<CURL, curl_easy_cleanup>;
using CurlMulti = Owned<CURLM, curl_multi_cleanup>;
using CurlList = Owned<curl_slist, curl_slist_free_all>;

// Fresh handles; libcurl's global state is set up once, before the first handle of any thread. Null when
// libcurl cannot allocate one. Any thread.
CurlEasy new_curl_easy();
CurlMulti new_curl_multi();

}  // namespace tessary::net
