/*
 * Checks how a stopped interface page is dealt with. A crash is answered with a reload, or with
 * the restart page when the crash before it was less than a minute ago. Time comes from a clock
 * function handed to the crash counter, so the cases run without waiting. After a reload the page
 * may fetch a notice once. The remaining tests cover the log line and the escaping in the restart
 * page's HTML.
 */
#include "recovery/page_crashes.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "recovery/restart_page.hpp"

namespace {

using namespace std::chrono_literals;
using tessary::recovery::CrashResponse;
using tessary::recovery::PageCrashes;

TEST(PageCrashes, ReloadsOnceAndShowsTheRestartPageForASecondCrashWithinAMinute) {
  struct Case {
    const char* what;
    std::vector<std::chrono::seconds> crashes_at;
    std::vector<CrashResponse> responses;
    std::vector<bool> notice_after_each;
  };
  using enum CrashResponse;
  // The limit is exclusive: 59 s after the last crash gives the restart page, 60 s gives a reload.
  // In the third row the crash at 80 s is 80 s from the first but 50 s from the second, so it
  // still counts as soon.
  const std::vector<Case> cases{
      {"one crash", {0s}, {Reload}, {true}},
      {"again within the minute", {0s, 59s}, {Reload, ShowRestartPage}, {true, false}},
      {"again a minute later", {0s, 60s}, {Reload, Reload}, {true, true}},
      // Counted from the last crash, the restart page's own included: a page that keeps ending never loops.
      {"a third soon after the restart page", {0s, 30s, 80s}, {Reload, ShowRestartPage, ShowRestartPage},
       {true, false, false}},
      {"quiet again after the restart page", {0s, 30s, 200s}, {Reload, ShowRestartPage, Reload}, {true, false, true}},
  };
  for (const auto& c : cases) {
    // Captured by reference below, so assigning to it moves the clock that the crash counter
    // reads.
    std::chrono::steady_clock::time_point now{1000h};
    const auto start = now;
    PageCrashes crashes([&now] { return now; });
    // Before the first crash there is nothing to tell.
    EXPECT_FALSE(crashes.take_restart_notice()) << c.what;
    for (std::size_t i = 0; i < c.crashes_at.size(); ++i) {
      now = start + c.crashes_at[i];
      EXPECT_EQ(crashes.crashed(), c.responses[i]) << c.what << ", crash " << i;
      // A notice is due after a reload but not after the restart page, so this column is true
      // exactly where the response is Reload.
      EXPECT_EQ(crashes.take_restart_notice(), c.notice_after_each[i]) << c.what << ", crash " << i;
      // Told once: the reloaded page asks at every start, the notice belongs to the first after the crash.
      EXPECT_FALSE(crashes.take_restart_notice()) << c.what << ", crash " << i;
    }
  }
}

TEST(PageCrashes, LogsTheReasonAndWhatWasDone) {
  using tessary::recovery::PageEnd;
  EXPECT_EQ(tessary::recovery::crash_log_line(PageEnd::Crashed, CrashResponse::Reload),
            "The interface page stopped: the web engine's process crashed; loading the interface again");
  EXPECT_EQ(tessary::recovery::crash_log_line(PageEnd::ExceededMemoryLimit, CrashResponse::ShowRestartPage),
            "The interface page stopped: the web engine's process used more memory than it may; it stopped twice "
            "within a minute, showing the restart page");
}

TEST(RestartPage, EscapesEveryTextAndRestartsAtTheEntryPageWithoutScript) {
  const std::string html =
      tessary::recovery::restart_page_html("it said <b>\"no\"</b> & 'left'", "tessary://localhost/index.html?a=\"1\"&b");
  EXPECT_NE(html.find("Reason: it said &lt;b&gt;&quot;no&quot;&lt;/b&gt; &amp; &#39;left&#39;."), std::string::npos) << html;
  // The address sits inside a quoted attribute, where a raw quote would end it early.
  EXPECT_NE(html.find("action=\"tessary://localhost/index.html?a=&quot;1&quot;&amp;b\""), std::string::npos) << html;
  EXPECT_NE(html.find("<button type=\"submit\" autofocus>Restart</button>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

}  // namespace
