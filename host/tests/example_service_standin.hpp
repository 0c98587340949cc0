#pragma once
// The document server's example service, stood in on 127.0.0.1: the editor page and the upload answer are
// set by the test; every request is recorded exactly as it arrived.
#include <mutex>
#include <string>

#include "local_http_server.hpp"

namespace tessary::testing {

struct StandInAnswer {
  int status = 200;
  std::string body;
  std::string content_type = "text/html";
  std::string reason = "OK";
};

class ExampleServiceStandIn {
 public:
  ExampleServiceStandIn() {
    server_.handle_with([this](const ReceivedRequest& request) {
      std::lock_guard lock(mutex_);
      ++requests_;
      StandInAnswer answer{404, "no such page", "text/plain", "Not Found"};
      if (request.method == "GET" && request.target.starts_with("/example/editor?")) {
        editor_target_ = request.target;
        answer = editor_answer_;
      } else if (request.method == "POST" && request.target == "/example/upload") {
        upload_ = request;
        answer = upload_answer_;
      }
      return http_answer(answer.status, answer.reason, answer.content_type, answer.body);
    });
  }

  std::string base() const { return server_.url(""); }
  void answer_editor(StandInAnswer answer) {
    std::lock_guard lock(mutex_);
    editor_answer_ = std::move(answer);
  }
  void answer_upload(StandInAnswer answer) {
    std::lock_guard lock(mutex_);
    upload_answer_ = std::move(answer);
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::string editor_target() {
    std::lock_guard lock(mutex_);
    return editor_target_;
  }
  ReceivedRequest upload() {
    std::lock_guard lock(mutex_);
    return upload_;
  }

 private:
  std::mutex mutex_;
  StandInAnswer editor_answer_;
  StandInAnswer upload_answer_{200, R"({"filename": "stored.txt"})", "application/json"};
  int requests_ = 0;
  std::string editor_target_;
  ReceivedRequest upload_;
  RawHttpServer server_;  // declared last: stopped first, before the state its handler uses
};

}  // namespace tessary::testing
