#pragma once
// One request as a libcurl easy handle: its options, the callbacks that fill in the response, and what the
// transfer came to.
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "net/curl_handles.hpp"
#include "net/file_form.hpp"
#include "net/http_client.hpp"
#include "result.hpp"

namespace tessary::net {

class EasyTransfer {
 public:
  // The handle set up for `request`, or why libcurl could not make it. Any thread.
  static Result<std::unique_ptr<EasyTransfer>> prepare(Request request);
  EasyTransfer(const EasyTransfer&) = delete;
  EasyTransfer& operator=(const EasyTransfer&) = delete;
  ~EasyTransfer();

  CURL* handle() const { return easy_.get(); }

  // Once libcurl has ended the transfer with `code`: the response if its head arrived (with a body error when
  // the body did not arrive whole), else the form's read error or libcurl's text.
  Result<Response> outcome(CURLcode code);

  struct Progress;

 private:
  explicit EasyTransfer(Request request);

  Request request_;
  std::unique_ptr<Progress> progress_;
  char detail_[CURL_ERROR_SIZE] = "";
  CurlList headers_;
  std::shared_ptr<const files::FileDescriptor> form_file_;
  std::optional<FileFormContent> form_content_;
  CurlMime form_;
  // Declared last: cleaned up first, while everything its callbacks reach and the form it sends are still there.
  CurlEasy easy_;
};

}  // namespace tessary::net
