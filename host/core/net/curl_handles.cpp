#include "net/curl_handles.hpp"

#include <mutex>

namespace tessary::net {
namespace {

// curl_global_init is not safe to race with itself or with the first handles.
void set_up_libcurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlEasy new_curl_easy() {
  set_up_libcurl();
  return CurlEasy(curl_easy_init());
}

CurlMulti new_curl_multi() {
  set_up_libcurl();
  return CurlMulti(curl_multi_init());
}

}  // namespace tessary::net
