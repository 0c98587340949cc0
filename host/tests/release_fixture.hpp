/*
 * Answers HTTP requests from a map of file names to prepared answers, so that a test can drive the
 * real client code over the loopback interface. A test puts files in with serve, hands the code
 * under test a release_server or a settings object pointing at the running server, and afterwards
 * reads back what was asked for. The handler runs on the HTTP library's threads while the test
 * calls in from its own, so one mutex guards both the map and the request list. The scratch folder
 * and write_file do not depend on the server.
 */
#pragma once
// A stand-in release server on 127.0.0.1 and a throw-away folder for the self-update tests: files served
// under the repository's media path, each answer switchable, every request's query recorded.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_keyring.hpp"
#include "local_http_server.hpp"
#include "settings/host_settings.hpp"
#include "temp_home.hpp"
#include "update/release_server.hpp"

namespace tessary::testing {

inline constexpr char kAccessToken[] = "0123456789abcdef0123456789abcdef01234567";

// The access token, as the keyring would give it.
inline FixedSecrets release_secrets() { return FixedSecrets(FixedSecrets::Values{{"release_access_token", kAccessToken}}); }

struct ServedFile {
  int status = 200;
  std::string body;
  std::string content_type = "application/octet-stream";
  // When set, the body goes out in eight pieces with this pause before each: a slow server.
  std::chrono::milliseconds pace{0};
  // When set, the body goes out whole and then the response is held open, never ended: a stalled server.
  bool never_ends = false;
};

class ReleaseServerStandIn {
 public:
  ReleaseServerStandIn() {
    // The pattern takes slashes too, so a name such as 1.2.0/a.tar.gz is looked up as one key. The
    // route is in place before the server starts.
    server_.server().Get(R"(/api/v1/repos/owner/Tessary-Updater/media/(.+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                           std::lock_guard lock(mutex_);
                           // Recorded before the lookup, so a request answered with 404 is listed
                           // as well. Without a token the entry ends in the bare question mark.
                           requests_.push_back(request.matches[1].str() + "?" +
                                               request.get_param_value("access_token"));
                           const auto found = files_.find(request.matches[1].str());
                           if (found == files_.end()) {
                             response.status = 404;
                             return;
                           }
                           response.status = found->second.status;
                           if (found->second.never_ends) {
                             // The provider runs after this handler has returned and released the
                             // lock, so it keeps its own copy of the body. A later serve of the
                             // same name does not change an answer already under way.
                             response.set_chunked_content_provider(
                                 found->second.content_type,
                                 [body = found->second.body](std::size_t offset, httplib::DataSink& sink) {
                                   if (offset < body.size()) return sink.write(body.data(), body.size());
                                   // Until the client gives up or the server stops.
                                   std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                   return sink.is_writable();
                                 });
                             return;
                           }
                           if (found->second.pace.count() == 0) {
                             response.set_content(found->second.body, found->second.content_type.c_str());
                             return;
                           }
                           response.set_chunked_content_provider(
                               found->second.content_type,
                               [body = found->second.body, pace = found->second.pace](std::size_t offset, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(pace);
                                 // The added one keeps a piece from being empty. A body of 100
                                 // bytes goes out as seven pieces of 13 and one of 9, and the call
                                 // at offset 91 ends the response. Short bodies take fewer pieces:
                                 // 16 bytes need six.
                                 const std::size_t piece = body.size() / 8 + 1;
                                 sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                                 if (offset + piece >= body.size()) sink.done();
                                 return true;
                               });
                         });
    server_.start();
  }

  void serve(const std::string& name, ServedFile file) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(file);
  }
  // "file?token" for each request so far.
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  update::ReleaseServer release_server() const {
    return {server_.url(), "owner", "Tessary-Updater", kAccessToken};
  }
  // The token is not among these values; a test passes it separately through a secret source.
  settings::HostSettings settings() const {
    return settings::HostSettings({{"release_server_url", server_.url()},
                                   {"release_repo_owner", "owner"},
                                   {"release_repo_name", "Tessary-Updater"}});
  }

 private:
  LocalHttpServer server_;
  std::mutex mutex_;
  std::map<std::string, ServedFile> files_;
  std::vector<std::string> requests_;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tessary-update-XXXXXX";
    root_ = ::mkdtemp(pattern);
  }
  ~ScratchFolder() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary and closes at the end of this statement, so the text can be read
  // back as soon as the function returns. An existing file is overwritten.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace tessary::testing
