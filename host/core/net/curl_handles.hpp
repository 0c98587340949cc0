#pragma once
// Owners of libcurl's C handles.
#include <curl/curl.h>

#include <memory>

namespace tessary::net {

struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlMultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;

struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// Fresh handles; libcurl's global state is set up once, before the first handle of any thread. Null when
// libcurl cannot allocate one. Any thread.
CurlEasy new_curl_easy();
CurlMulti new_curl_multi();

}  // namespace tessary::net
