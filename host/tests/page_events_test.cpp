/*
 * Checks how host events reach the page as script text. An event emitted while a page is connected
 * is queued through a main-thread poster and evaluated when that queue runs; without a page it is
 * dropped. The tests read the event back out of the script, which proves that quotes, invalid
 * UTF-8 and script-like text survive the trip as data.
 */
#include "bridge/page_events.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using tessary::bridge::PageEvents;

// Holds posted tasks until the test calls run(), so what happens on emitting and what happens on
// the main thread can be told apart. A task must not post again during run(), as growing the
// vector would invalidate the loop.
class QueuedPoster : public tessary::bridge::MainThreadPoster {
 public:
  void post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  void run() {
    for (auto& task : tasks) task();
    tasks.clear();
  }
  std::vector<std::function<void()>> tasks;
};

// The event the script dispatches, read back from its text.
json dispatched_event(const std::string& script) {
  static const std::regex shape(
      R"re(^document\.dispatchEvent\(new CustomEvent\("tessary-host-event",\{detail:(".*")\}\)\);$)re");
  std::smatch match;
  // A script of another shape gives JSON null, which fails the callers' comparisons.
  if (!std::regex_match(script, match, shape)) return nullptr;
  // Parsed twice: the first pass undoes the quoted string literal, the second reads the event
  // object that string holds.
  return json::parse(json::parse(match[1].str()).get<std::string>());
}

TEST(PageEvents, DeliversOnTheMainThreadOnlyWhileAPageIsConnected) {
  PageEvents events;
  QueuedPoster poster;
  std::vector<std::string> scripts;

  events.emit("provisioning", {{"step", "before"}});
  EXPECT_TRUE(poster.tasks.empty());

  events.connect(poster, [&](const std::string& script) { scripts.push_back(script); });
  events.emit("provisioning", {{"step", "Installing \"colima\"\n"}});
  EXPECT_TRUE(scripts.empty()) << "evaluated on the emitting thread";
  poster.run();
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(dispatched_event(scripts[0]),
            (json{{"name", "provisioning"}, {"detail", {{"step", "Installing \"colima\"\n"}}}}));

  events.disconnect();
  events.emit("provisioning", {{"step", "after"}});
  EXPECT_TRUE(poster.tasks.empty());
}

TEST(PageEvents, ProgramOutputThatIsNotUtf8StillMakesAnEvent) {
  const json event = dispatched_event(tessary::bridge::page_event_script("line", std::string("caf\xe9 \x80")));
  ASSERT_TRUE(event.is_object());
  EXPECT_EQ(event["name"], "line");
  // Each invalid byte becomes U+FFFD, which is EF BF BD in UTF-8; the valid text around it stays.
  EXPECT_EQ(event["detail"], "caf\xef\xbf\xbd \xef\xbf\xbd");
}

// A detail that closes the script's string or tag must stay inside it.
TEST(PageEvents, TextThatLooksLikeScriptStaysText) {
  const std::string hostile = "\"));alert(1);(\"</script><!--\u2028";
  EXPECT_EQ(dispatched_event(tessary::bridge::page_event_script("line", hostile))["detail"], hostile);
}

}  // namespace
