/*
 * Tests how the latest version is fetched and how the version file's Linux entries are read. The
 * fetch tests go through a real HTTP client to a server on the loopback interface, with a local
 * helper turning the callback answer into a return value. They cover good and malformed files,
 * missing settings, a refused connection and a server that stays silent until the caller stops
 * waiting. The last test needs no server and hands parsed JSON straight to linux_build.
 */
#include <gtest/gtest.h>

#include <future>

#include "commands/release_update.hpp"
#include "deferred_answer.hpp"
#include "release_fixture.hpp"
#include "temp_home.hpp"
#include "update/version_file.hpp"

namespace {

using namespace std::chrono_literals;
using tessary::testing::ReleaseServerStandIn;
using tessary::testing::ServedFile;
using Values = std::map<std::string, std::string, std::less<>>;

// Blocks until the answer has come, which keeps the HTTP client on this stack alive for as long as
// the request needs it. The default secret source is a temporary that lives until the end of the
// caller's full expression, so the reference stays valid during the call.
tessary::Result<nlohmann::json> fetch_latest(const tessary::settings::HostSettings& settings, std::stop_token stop = {},
                                             const tessary::secrets::SecretSource& secrets =
                                                 tessary::testing::release_secrets()) {
  tessary::net::HttpClient http;
  return tessary::testing::answer_of([&](tessary::bridge::Answer answer) {
    tessary::commands::fetch_latest(tessary::update::release_server(settings, secrets), http, {}, std::move(stop),
                                    std::move(answer));
  });
}

TEST(FetchLatest, AnswersTheVersionTextOrTheExactError) {
  struct Case {
    ServedFile info;
    std::string answer;  // the version, or the error's start
    bool ok;
  };
  // The version text is passed on as it stands, spaces included, and white space after the JSON is
  // accepted while other text is not. The nested case is about 200,000 bytes, well under the size
  // limit, so it is the depth that gets it refused. The last case has 1048576 letters in its notes
  // alone, so the JSON around them takes it over the limit.
  const std::vector<Case> cases{
      {{200, R"({"version": "1.2.0", "sha256": "ab"})"}, "1.2.0", true},
      {{200, "{\"version\": \" 1.2.0 \"}\r\n\t "}, " 1.2.0 ", true},
      {{200, R"({"version": 120})"}, "Version key not found in the JSON.", false},
      {{200, R"(["version"])"}, "Version key not found in the JSON.", false},
      {{200, R"({"name": "1.2.0"})"}, "Version key not found in the JSON.", false},
      {{404, "gone"}, "Request failed with status: 404 Not Found", false},
      {{200, "<html><body>Sign in</body></html>", "text/html"}, "Failed to parse response JSON: ", false},
      {{200, R"({"version": "1.2.0"} trailing)"}, "Failed to parse response JSON: ", false},
      {{200, R"({"version": "1.2.0", "notes": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
       "Failed to parse response JSON: nested deeper than 256 levels", false},
      {{200, R"({"version": "1.2.0", "notes": ")" + std::string(1 << 20, 'x') + "\"}"},
       "Failed to parse response JSON: the version file is larger than 1048576 bytes", false},
  };
  tessary::testing::TempHome home;
  ReleaseServerStandIn server;
  for (const auto& [info, answer, ok] : cases) {
    // Replaces the previous case's answer under the same name.
    server.serve("info.json", info);
    const auto latest = fetch_latest(server.settings());
    // Stops the test on a mismatch, because the lines below read the value or the error according
    // to ok. Only the start of the body is printed, as one case is over a megabyte long.
    ASSERT_EQ(latest.ok(), ok) << info.body.substr(0, 60);
    if (ok) {
      EXPECT_EQ(latest.value(), answer);
    } else {
      // Compares only the beginning, so a case can leave out the details that follow the fixed
      // part of the message.
      EXPECT_EQ(latest.error().substr(0, answer.size()), answer) << latest.error();
    }
  }
  for (const auto& request : server.requests()) EXPECT_EQ(request, std::string("info.json?") + tessary::testing::kAccessToken);
  // The token travels in the query of each request, so a logged address would give it away.
  EXPECT_EQ(home.log_text().find(tessary::testing::kAccessToken), std::string::npos);
}

TEST(FetchLatest, NamesAMissingSettingAndReportsAnUnreachableServer) {
  tessary::testing::TempHome home;
  // The server address and the owner are both missing; the error is expected to name the address.
  const tessary::settings::HostSettings missing(Values{{"release_repo_name", "Tessary-Updater"}});
  const auto unset = fetch_latest(missing);
  ASSERT_FALSE(unset.ok());
  EXPECT_EQ(unset.error(), tessary::settings::missing_setting("release_server_url"));
  // The temporary server lives until the end of this statement, so it is still up during the
  // fetch. Its settings are complete and only the secret source is empty, which leaves the token
  // as the one thing missing.
  const auto without_token = fetch_latest(ReleaseServerStandIn().settings(), {}, tessary::testing::FixedSecrets());
  ASSERT_FALSE(without_token.ok());
  EXPECT_EQ(without_token.error(), tessary::settings::missing_setting("release_access_token"));
  EXPECT_EQ(home.log_text(), "");

  // Nothing listens on port 1 of the loopback interface: the connection is refused.
  const tessary::settings::HostSettings refused(Values{{"release_server_url", "http://127.0.0.1:1"},
                                                 {"release_repo_owner", "owner"},
                                                 {"release_repo_name", "Tessary-Updater"}});
  const auto failed = fetch_latest(refused);
  ASSERT_FALSE(failed.ok());
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(failed.error().rfind("Failed to send request: ", 0), 0u) << failed.error();
  EXPECT_EQ(failed.error().find(tessary::testing::kAccessToken), std::string::npos);
}

TEST(FetchLatest, StaysPendingOnASilentServerUntilStopped) {
  tessary::testing::RawHttpServer silent;  // accepts connections, never answers
  const tessary::settings::HostSettings settings(Values{{"release_server_url", silent.url("")},
                                                  {"release_repo_owner", "owner"},
                                                  {"release_repo_name", "Tessary-Updater"}});
  std::stop_source stop;
  // The fetch blocks, so it gets a thread of its own while this one watches the clock.
  auto pending = std::async(std::launch::async, [&] { return fetch_latest(settings, stop.get_token()); });
  // An EXPECT and not an ASSERT: returning here would skip the stop request, and the future's
  // destructor would then wait for a fetch that nobody ends.
  EXPECT_EQ(pending.wait_for(1500ms), std::future_status::timeout);
  stop.request_stop();
  // Waits for the fetch to finish, so a fetch that ignored the stop would hang here. A stopped
  // fetch answers with an error.
  EXPECT_FALSE(pending.get().ok());
}

TEST(VersionFile, LinuxBuildEntries) {
  struct Case {
    const char* json;
    const char* error;  // nullptr: valid
    bool present;
  };
  // A file without a linux member, or without this architecture, is valid and simply offers no
  // build. An entry that is there must be complete, and its file must be a bare name: anything
  // with a folder in it is refused, whether it leads upwards or down.
  const std::vector<Case> cases{
      {R"({"version": "1"})", nullptr, false},
      {R"({"linux": {"aarch64": {"file": "a.tar.gz", "sha256": "ab"}}})", nullptr, false},
      {R"({"linux": {"x86_64": {"file": "tessary-app-1.tar.gz", "sha256": "AB"}}})", nullptr, true},
      {R"({"linux": "x86_64"})", "The version file's member linux is not an object", false},
      {R"({"linux": {"x86_64": {"file": "a.tar.gz"}}})",
       "The version file's entry linux.x86_64 needs the texts file and sha256", false},
      {R"({"linux": {"x86_64": {"file": "../a.tar.gz", "sha256": "ab"}}})",
       "The version file's entry linux.x86_64 names no plain file: ../a.tar.gz", false},
      {R"({"linux": {"x86_64": {"file": "dir/a.tar.gz", "sha256": "ab"}}})",
       "The version file's entry linux.x86_64 names no plain file: dir/a.tar.gz", false},
  };
  for (const auto& [json, error, present] : cases) {
    // The architecture is passed in as a fixed text, so the results are the same on whichever
    // machine the test runs.
    const auto build = tessary::update::linux_build(nlohmann::json::parse(json), "x86_64");
    if (error) {
      ASSERT_FALSE(build.ok()) << json;
      EXPECT_EQ(build.error(), error);
    } else {
      ASSERT_TRUE(build.ok()) << json;
      // Success with an empty value means that there is no build for this architecture, which is
      // distinct from an error.
      EXPECT_EQ(build.value().has_value(), present) << json;
    }
  }
}

}  // namespace
