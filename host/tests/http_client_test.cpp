/*
 * Checks the HTTP client against servers on the local machine: RawHttpServer sends exact bytes or
 * stays silent, LocalHttpServer runs real handlers. Most tests make one blocking send and look at
 * two levels of failure: an error Result when no response arrived, and a body_error inside a good
 * Result when the head came but the body did not come through whole. Others cover file forms,
 * stopping, timeouts and the queue of HttpClient, where a Turnstile holds the handlers so that the
 * test decides when a transfer ends. The last test feeds the head parsers directly.
 */
#include "net/http_client.hpp"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "local_http_server.hpp"
#include "net/response_head.hpp"
#include "temp_home.hpp"

namespace {

using tessary::Done;
using tessary::Error;
using tessary::Result;
using tessary::Status;
using tessary::files::FileDescriptor;
using tessary::net::BodySink;
using tessary::net::FileForm;
using tessary::net::FileFormContent;
using tessary::net::MemoryBody;
using tessary::net::Request;
using tessary::net::send;
using tessary::testing::LocalHttpServer;
using tessary::testing::RawHttpServer;
using tessary::testing::ReceivedRequest;
using tessary::testing::http_answer;

TEST(HttpClient, ReadsStatusReasonAndCharsetAsTheServerSentThem) {
  struct Case {
    std::string head_and_body;
    long status;
    std::string status_text;
    std::string text;
  };
  // A missing reason is filled in from the status, as 404 gives "404 Not Found", but 299 has no
  // standard text and stays a bare number. Text comes out as UTF-8: \xE9 in ISO-8859-1 becomes
  // \xC3\xA9, and the invalid \xFF becomes U+FFFD. An unknown charset does not fail the response.
  // The literal "a\xFF" "b" is split because b would otherwise be read as part of the hex escape.
  for (const auto& [answer, status, status_text, text] : std::vector<Case>{
           {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 404, "404 Not Found", "gone"},
           {"HTTP/1.1 418 Short And Stout\r\nContent-Length: 0\r\n\r\n", 418, "418 Short And Stout", ""},
           {"HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", 200, "200 OK", "ok"},
           {"HTTP/1.1 404 \r\nContent-Length: 0\r\n\r\n", 404, "404 Not Found", ""},
           {"HTTP/1.1 299\r\nContent-Length: 0\r\n\r\n", 299, "299", ""},
           {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=\"ISO-8859-1\"\r\nContent-Length: 4\r\n\r\ncaf\xE9", 200,
            "200 OK", "caf\xC3\xA9"},
           {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\na\xFF" "b", 200, "200 OK",
            "a\xEF\xBF\xBD" "b"},
           {"HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=no-such-charset\r\nContent-Length: 2\r\n\r\nhi", 200,
            "200 OK", "hi"},
       }) {
    RawHttpServer server;
    server.answer_with(answer);
    const auto response = send({.url = server.url()}, {});
    ASSERT_TRUE(response.ok()) << response.error();
    EXPECT_EQ(response.value().status, status);
    EXPECT_EQ(response.value().status_text(), status_text);
    EXPECT_EQ(response.value().text(), text);
    EXPECT_FALSE(response.value().body_error);
  }
}

TEST(HttpClient, ABodyCutShortIsABodyErrorOfAResponse) {
  RawHttpServer server;
  // 100 bytes are announced and "only this" has 9, which leaves the 91 named in the error.
  server.answer_with("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
  const auto response = send({.url = server.url()}, {});
  // The call itself succeeds because the head had arrived; a caller that checks only ok() would
  // miss the cut.
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response.value().status, 200);
  ASSERT_TRUE(response.value().body_error);
  EXPECT_NE(response.value().body_error->find("transfer closed with 91 bytes remaining"), std::string::npos)
      << *response.value().body_error;
}

TEST(HttpClient, FailuresBeforeAResponseAreErrorsWithTheClientsText) {
  std::string refused_url;
  {
    RawHttpServer closed;  // bound, then gone: nothing listens on its port any more
    refused_url = closed.url();
  }
  const auto refused = send({.url = refused_url}, {});
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("Failed to connect to 127.0.0.1 port "), std::string::npos) << refused.error();

  // libcurl can read local files through file URLs, so the client has to narrow the schemes it
  // accepts.
  const auto other_scheme = send({.url = "file:///etc/hostname"}, {});
  ASSERT_FALSE(other_scheme.ok());
  EXPECT_NE(other_scheme.error().find("Protocol \"file\" not supported"), std::string::npos) << other_scheme.error();
}

TEST(HttpClient, FollowsRedirectsAndSendsExtraHeaders) {
  LocalHttpServer local;
  std::string authorization;
  local.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here"); });
  local.server().Get("/here", [&](const httplib::Request& req, httplib::Response& res) {
    // Written on a server thread before the answer goes out, so it is set by the time send
    // returns.
    authorization = req.get_header_value("Authorization");
    res.set_content("arrived", "text/plain");
  });
  local.start();
  const auto response = send({.url = local.url("/moved"), .headers = {"Authorization: token abc"}}, {});
  ASSERT_TRUE(response.ok()) << response.error();
  EXPECT_EQ(response.value().status, 200);
  EXPECT_EQ(response.value().body, "arrived");
  EXPECT_EQ(response.value().media_type, "text/plain");
  // The header was given for /moved and must still be there on the request to /here, on the same
  // host.
  EXPECT_EQ(authorization, "token abc");
}

// A file of `content` opened for reading, as a form sends it.
std::shared_ptr<const FileDescriptor> open_file(const std::filesystem::path& path, const std::string& content,
                                                int flags = O_RDONLY) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened below.
  std::ofstream(path, std::ios::binary) << content;
  return std::make_shared<const FileDescriptor>(::open(path.c_str(), flags | O_CLOEXEC));
}

// The same as a form's file, opened at once.
tessary::net::FileOpener form_file(const std::filesystem::path& path, const std::string& content, int flags = O_RDONLY) {
  // The file is opened when form_file is called, not when the opener runs, and each run of the
  // opener hands out that same descriptor.
  return [file = open_file(path, content, flags)]() -> Result<std::shared_ptr<const FileDescriptor>> { return file; };
}

TEST(HttpClient, PostsAFileFormWithItsLengthAnnouncedAndSendsItWholeAgainAfterARedirect) {
  const auto folder = tessary::testing::make_temp_folder();
  const std::string content = "first line\r\n\0" + std::string(700000, 'z') + "last";
  RawHttpServer server;
  std::vector<ReceivedRequest> received;
  server.handle_with([&](const ReceivedRequest& request) {
    received.push_back(request);
    // 307 obliges the client to repeat the method and the body, so the form has to go back to its
    // start and be sent a second time.
    if (request.target == "/upload") return std::string("HTTP/1.1 307 Temporary Redirect\r\nLocation: /stored\r\n"
                                                         "Content-Length: 0\r\nConnection: close\r\n\r\n");
    return http_answer(200, "OK", "application/json", "{}");
  });
  const auto sent = send({.url = server.url("/upload"),
                          .post_form = FileForm{"part", "name.txt", "text/plain", form_file(folder / "f", content)}},
                         {});
  ASSERT_TRUE(sent.ok()) << sent.error();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].target, "/stored");
  for (const auto& request : received) {
    EXPECT_EQ(request.method, "POST");
    // The length is known up front, so the body goes out with Content-Length and not in chunks.
    EXPECT_FALSE(request.chunked);
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    // libcurl adds "Expect: 100-continue" to large uploads by itself and then waits for the
    // server's go-ahead; the client must send no such header.
    EXPECT_EQ(request.header("Expect"), "");
    // The blank line ends the part's own headers and "\r\n--" begins the closing boundary, so the
    // content must lie between them without a byte added or lost.
    EXPECT_NE(request.body.find("\r\n\r\n" + content + "\r\n--"), std::string::npos);
  }
  // Equal as a whole, so the boundary is the same in both sendings too.
  EXPECT_EQ(received[0].body, received[1].body);
  std::filesystem::remove_all(folder);
}

TEST(HttpClient, AFormWhoseFileCannotBeReadEndsWithTheSystemsText) {
  const auto folder = tessary::testing::make_temp_folder();
  RawHttpServer server;
  server.answer_with(http_answer(200, "OK", "application/json", "{}"));
  const auto sent = send({.url = server.url("/upload"),
                          .post_form = FileForm{"part", "name.txt", "text/plain",
                                                form_file(folder / "f", "content", O_WRONLY)}},
                         {});
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error(), "reading the file failed: Bad file descriptor");

  // Here the opener itself fails, and its text must come through unchanged, without the "reading
  // the file failed" prefix.
  const auto unopened = send({.url = server.url("/upload"),
                              .post_form = FileForm{"part", "name.txt", "text/plain",
                                                    []() -> Result<std::shared_ptr<const FileDescriptor>> {
                                                      return Error{"Failed to open file: No such file or directory"};
                                                    }}},
                             {});
  ASSERT_FALSE(unopened.ok());
  EXPECT_EQ(unopened.error(), "Failed to open file: No such file or directory");
  std::filesystem::remove_all(folder);
}

TEST(FileFormContent, SendsTheAnnouncedLengthFromTheStartAndRefusesAFileThatShrank) {
  const auto folder = tessary::testing::make_temp_folder();
  // Reads in pieces of 4 bytes, so ten bytes take three reads and a fourth that returns 0 for the
  // end. An error is added after a "|", which shows what was delivered before it.
  const auto read_all = [](FileFormContent& content) {
    std::string got;
    char buffer[4];
    for (;;) {
      const auto count = content.read(buffer);
      if (!count.ok()) return got + "|" + count.error();
      if (count.value() == 0) return got;
      got.append(buffer, count.value());
    }
  };
  struct Case {
    std::size_t announced;
    std::string read;
  };
  // The file always holds ten bytes. With 13 announced, all ten are delivered first and the error
  // comes only when the missing three are asked for.
  for (const auto& [announced, read] : std::vector<Case>{
           {10, "0123456789"},
           {6, "012345"},  // grown since the length was announced: the rest is not sent
           {13, "0123456789|reading the file failed: the file became shorter while it was being sent"},
       }) {
    const auto file = open_file(folder / "f", "0123456789");
    FileFormContent content(*file, announced);
    EXPECT_EQ(read_all(content), read);
    // Must clear a recorded error as well as the position; otherwise the 13-byte case would not
    // deliver its ten bytes again.
    content.rewind();
    EXPECT_EQ(read_all(content), read) << "read again after a rewind";
    EXPECT_EQ(content.error().has_value(), read.find('|') != std::string::npos);
  }
  std::filesystem::remove_all(folder);
}

TEST(HttpClient, ACappedBodyStopsAtItsCapAndASinkSeesEveryPiece) {
  LocalHttpServer local;
  const std::string body(200000, 'x');
  local.server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/octet-stream");
  });
  local.start();

  // Of the 200000 bytes served the first 1000 are kept. Going over the cap is a body error, so
  // status and headers remain usable.
  const auto capped = send({.url = local.url("/big"), .response_body = MemoryBody{1000}}, {});
  ASSERT_TRUE(capped.ok()) << capped.error();
  EXPECT_TRUE(capped.value().body_over_cap);
  EXPECT_EQ(capped.value().body.size(), 1000u);
  EXPECT_EQ(capped.value().body_error, "the response body is larger than 1000 bytes");

  std::string sunk;
  // The sink gets the body piece by piece and the response keeps no copy, hence the empty body
  // below.
  const BodySink sink = [&](std::string_view piece) -> Status {
    sunk.append(piece);
    return Done{};
  };
  const auto streamed = send({.url = local.url("/big"), .response_body = sink}, {});
  ASSERT_TRUE(streamed.ok()) << streamed.error();
  EXPECT_EQ(sunk, body);
  EXPECT_TRUE(streamed.value().body.empty());

  // An error returned by the sink ends the transfer and becomes the body error word for word.
  const BodySink failing = [](std::string_view) -> Status { return Error{"Failed to write file: disk full"}; };
  const auto failed = send({.url = local.url("/big"), .response_body = failing}, {});
  ASSERT_TRUE(failed.ok()) << failed.error();
  EXPECT_EQ(failed.value().body_error, "Failed to write file: disk full");
}

TEST(HttpClient, AStopRequestEndsATransferToAServerThatNeverAnswers) {
  RawHttpServer silent;  // accepts connections (in the kernel) and never answers
  std::stop_source stop;
  std::thread stopper([&] {
    // The pause lets send reach its wait for the answer, so the stop meets a transfer under way
    // and not one that has yet to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop.request_stop();
  });
  const auto response = send({.url = silent.url()}, stop.get_token());
  // Joined before the assertions: a failing ASSERT returns at once, and destroying a thread that
  // is still joinable terminates the program.
  stopper.join();
  ASSERT_FALSE(response.ok());
  EXPECT_EQ(response.error(), "The request was cancelled: the application is closing");
}

TEST(HttpClient, AServerThatCannotBeReachedFailsAfterTheConnectTimeout) {
  // A listening socket whose one-place queue is taken: the kernel drops further connection attempts unanswered,
  // as a host that is down or filtered does.
  const int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the kernel picks a free one; getsockname below reads it back for the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(full, 0), 0);
  socklen_t length = sizeof address;
  ::getsockname(full, reinterpret_cast<sockaddr*>(&address), &length);
  std::vector<int> queued;
  // The sockets do not block, because a connect that the full queue cannot take would hold up the
  // test itself.
  for (int i = 0; i < 2; ++i) {
    queued.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    ::connect(queued.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  // Gives the queued connections time to take their place before the client tries.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  const auto response = send({.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
                              .connect_timeout = std::chrono::milliseconds(300)},
                             {});
  ASSERT_FALSE(response.ok());
  // libcurl words it by when the time ran out ("Failed to connect to … after N ms: Timeout was reached" or
  // "Connection timeout after N ms"); either way the client's own text names the timeout.
  const std::string& error = response.error();
  EXPECT_TRUE(error.find("Timeout was reached") != std::string::npos || error.starts_with("Connection timeout after "))
      << error;
  for (const int fd : queued) ::close(fd);
  ::close(full);
}

TEST(HttpClient, ATransferThatStallsEndsAfterTheLowSpeedTimeAndOneThatTricklesDoesNot) {
  using namespace std::chrono_literals;
  const std::string stalled = "the transfer stalled: less than 1 byte a second for 1 second";
  RawHttpServer silent;  // accepts connections (in the kernel) and never answers
  // No head ever arrives, so the stall fails the whole call; for /stalls below the head has come
  // and the same text is a body error.
  const auto unanswered = send({.url = silent.url(), .low_speed_time = 1s}, {});
  ASSERT_FALSE(unanswered.ok());
  EXPECT_EQ(unanswered.error(), stalled);

  LocalHttpServer local;
  local.server().Get("/stalls", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
      // offset counts the bytes written so far: the first call sends "start", and later calls send
      // nothing. is_writable turns false once the client has hung up, which ends the handler.
      if (offset == 0) return sink.write("start", 5);
      std::this_thread::sleep_for(50ms);  // until the client gives up
      return sink.is_writable();
    });
  });
  local.server().Get("/trickles", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
      // One byte every 300 ms is about 3.3 bytes a second, above the limit of 1. The ten bytes
      // take 3 seconds, so a limit on the total time instead of on the pace would fail this case.
      std::this_thread::sleep_for(300ms);
      // Sends the single digit at offset; the tenth, at offset 9, closes the body.
      sink.write(&"0123456789"[offset], 1);
      if (offset == 9) sink.done();
      return true;
    });
  });
  local.start();
  const auto cut = send({.url = local.url("/stalls"), .low_speed_time = 1s}, {});
  ASSERT_TRUE(cut.ok()) << cut.error();
  EXPECT_EQ(cut.value().body, "start");
  EXPECT_EQ(cut.value().body_error, stalled);
  const auto trickled = send({.url = local.url("/trickles"), .low_speed_time = 1s}, {});
  ASSERT_TRUE(trickled.ok()) << trickled.error();
  EXPECT_EQ(trickled.value().body, "0123456789") << "three seconds at a few bytes a second: slow, but moving";
  EXPECT_FALSE(trickled.value().body_error);
}

// Lets the server's handlers finish one at a time, and all of them once the test ends.
struct Turnstile {
  // Guards the fields below, which the server's handler threads and the test share.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> arrived;
  int inside = 0;
  int most_inside = 0;
  // Permits not yet used. They may be given before a handler arrives, which then goes straight
  // through.
  int passes = 0;

  // Called by a handler: it records its arrival, waits for a permit and uses it up. The request
  // counts as inside for the whole wait, so most_inside is the number of transfers that were open
  // together.
  void pass_through(int request) {
    std::unique_lock lock(mutex);
    arrived.push_back(request);
    most_inside = std::max(most_inside, ++inside);
    changed.notify_all();
    changed.wait(lock, [this] { return passes > 0; });
    --passes;
    --inside;
  }
  void let_pass(int count) {
    std::lock_guard lock(mutex);
    passes += count;
    // Wakes every waiter, because handlers waiting for permits and the test waiting for arrivals
    // share one condition variable; waking a single one could pick the wrong kind.
    changed.notify_all();
  }
  void wait_for_arrivals(std::size_t count) {
    std::unique_lock lock(mutex);
    // Gives up after 20 seconds, so a request that never comes shows up in the checks that follow
    // and does not hang the run.
    changed.wait_for(lock, std::chrono::seconds(20), [&] { return arrived.size() >= count; });
  }
};

TEST(HttpClient, RunsAtMostItsBoundAtOnceAndStartsTheRestInTheOrderAsked) {
  Turnstile turnstile;
  LocalHttpServer local;
  // The number in the path identifies the request, so arrived records the order in which the
  // server saw them.
  const auto pass = [&turnstile](const httplib::Request& request, httplib::Response& response) {
    turnstile.pass_through(std::stoi(request.matches[1].str()));
    response.set_content("done", "text/plain");
  };
  local.server().Get(R"(/(\d+))", pass);
  local.server().Post(R"(/(\d+))", pass);
  local.start();
  const auto folder = tessary::testing::make_temp_folder();
  // Declared after the server and therefore destroyed before it: when an assertion ends the test
  // early, the handlers still waiting get their permits and the server can shut down.
  struct OpenAtEnd {
    Turnstile& turnstile;
    ~OpenAtEnd() { turnstile.let_pass(100); }
  } open_at_end{turnstile};
  tessary::net::HttpClient client(2);

  // Requests 0 and 1 fill the two places and 2 to 5 wait. Number 3 is stopped while waiting, and
  // the upload comes last, so it is still queued when its opener is checked.
  constexpr int kRequests = 6;
  constexpr int kLeavesItsPlace = 3;
  constexpr int kUpload = 5;
  std::stop_source leaving;
  // Atomic because the opener need not run on the test's thread.
  std::atomic<bool> upload_opened = false;
  const auto opened = form_file(folder / "f", "content");
  std::vector<std::promise<Result<tessary::net::Response>>> outcomes(kRequests);
  for (int i = 0; i < kRequests; ++i) {
    Request request{.url = local.url("/" + std::to_string(i))};
    if (i == kUpload) {
      request.post_form = FileForm{"part", "name.txt", "text/plain", [&upload_opened, opened] {
                                     upload_opened = true;
                                     return opened();
                                   }};
    }
    // Does not wait for the transfer: all six are handed over while the first two are held at the
    // turnstile. A promise accepts one value only, so an outcome reported twice would throw.
    client.start(std::move(request),
                 i == kLeavesItsPlace ? leaving.get_token() : std::stop_token{},
                 [&outcomes, i](Result<tessary::net::Response> outcome) { outcomes[i].set_value(std::move(outcome)); });
  }
  turnstile.wait_for_arrivals(2);
  EXPECT_FALSE(upload_opened) << "a form waiting its turn holds no descriptor";
  // A transfer waiting its turn that is stopped ends at once, while the two ahead of it still run.
  leaving.request_stop();
  // Nobody has been let through yet, so this could not return if a stopped transfer had to wait
  // for its turn.
  const auto left = outcomes[kLeavesItsPlace].get_future().get();
  ASSERT_FALSE(left.ok());
  EXPECT_EQ(left.error(), "The request was cancelled: the application is closing");

  // Each transfer that ends makes room for exactly the next one.
  for (const std::size_t arrivals : {3u, 4u}) {
    turnstile.let_pass(1);
    turnstile.wait_for_arrivals(arrivals);
  }
  // Two permits are used and three requests remain, so six are more than enough.
  turnstile.let_pass(kRequests);
  for (int i = 0; i < kRequests; ++i) {
    if (i == kLeavesItsPlace) continue;
    const auto outcome = outcomes[i].get_future().get();
    ASSERT_TRUE(outcome.ok()) << i << ": " << outcome.error();
    EXPECT_EQ(outcome.value().body, "done");
  }
  std::lock_guard lock(turnstile.mutex);
  EXPECT_EQ(turnstile.most_inside, 2);
  // Six were asked for, and the one that left its place never reached the server.
  ASSERT_EQ(turnstile.arrived.size(), 5u);
  // 0 and 1 start together and may reach the server in either order, so only the pair is checked;
  // each later one starts alone, so its position is fixed.
  EXPECT_EQ(std::min(turnstile.arrived[0], turnstile.arrived[1]), 0);
  EXPECT_EQ(std::max(turnstile.arrived[0], turnstile.arrived[1]), 1);
  EXPECT_EQ(std::vector<int>(turnstile.arrived.begin() + 2, turnstile.arrived.end()), (std::vector<int>{2, 4, 5}));
  EXPECT_TRUE(upload_opened);
  std::filesystem::remove_all(folder);
}

TEST(ResponseHead, ParsesStatusLinesAndContentTypes) {
  using tessary::net::parse_content_type;
  using tessary::net::parse_status_line;
  // The parser sees header lines too and must give nothing for them; a status of two digits is
  // refused as well.
  EXPECT_FALSE(parse_status_line("Content-Type: text/html\r\n"));
  EXPECT_FALSE(parse_status_line("HTTP/1.1 20 OK\r\n"));
  const auto line = parse_status_line("HTTP/1.1 503 Service  Unavailable \r\n");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->status, 503);
  // Only the line ending is cut off; the double space inside and the space at the end belong to
  // the reason.
  EXPECT_EQ(line->reason, "Service  Unavailable ");
  // HTTP/2 has neither a minor version nor a reason, and both may be absent.
  EXPECT_EQ(parse_status_line("HTTP/2 200\r\n")->reason, "");

  // The media type is trimmed and put in lower case. The parameter name matches in any case, but
  // its value keeps the server's spelling, and other parameters such as boundary are passed over.
  const auto type = parse_content_type(" Text/HTML ; boundary=x; Charset=Windows-1252");
  EXPECT_EQ(type.media_type, "text/html");
  EXPECT_EQ(type.charset, "Windows-1252");
  EXPECT_EQ(parse_content_type("application/json").charset, "");
}

}  // namespace
