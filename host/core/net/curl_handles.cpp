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

bool append_line(CurlList& list, const std::string& line) {
  curl_slist* longer = curl_slist_append(list.get(), line.c_str());
  if (longer == nullptr) return false;
  list.release();  // now the tail of `longer`
  list.reset(longer);
  return true;
}

}  // namespace tessary::net
