/*
 * Sends command calls as JSON text through a Dispatcher and checks the answers that come back as
 * scripts for the page. A call runs on the main thread, on a task pool or on a serial lane, and
 * its answer is posted to the main thread and delivered through the call's success or error
 * callback. FakeMainThread plays that thread: it queues the posted tasks, and the test runs them
 * in wait_for_answers, which also collects the answers. Further tests cover damaged messages,
 * ended pages, throwing handlers, shutdown, and the helpers that scan messages and limit log
 * lines.
 */
#include "bridge/dispatcher.hpp"

#include <gtest/gtest.h>

#include "settings/host_settings.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <regex>

#include "bridge/call_ids.hpp"
#include "bridge/call_message.hpp"
#include "app/app_config.hpp"
#include "commands/app_commands.hpp"
#include "fake_keyring.hpp"
#include "log/rate_limited_log.hpp"
#include "release_fixture.hpp"
#include "temp_home.hpp"

namespace {

// These tests start no provisioning; the commands only need somewhere to report.
const tessary::bridge::PageEvents& unconnected_events() {
  // A function-local static outlives every dispatcher created inside a test, so commands may keep
  // the reference.
  static const tessary::bridge::PageEvents events;
  return events;
}

tessary::update::InstalledUpdate& no_update() {
  // Built without a rollback message, so shell:update_rollback answers null.
  static tessary::update::InstalledUpdate update;
  return update;
}

tessary::provisioning::Provisioning& no_provisioning() {
  // Evaluating the arguments creates the event object first. Statics are destroyed in reverse
  // order of creation, so the events still exist when this object goes.
  static tessary::provisioning::Provisioning provisioning(unconnected_events(), {}, "");
  return provisioning;
}


using namespace std::chrono_literals;
using nlohmann::json;
using tessary::bridge::answering;
using tessary::bridge::ArgumentKind;
using tessary::bridge::CommandTable;
using tessary::bridge::Dispatcher;
using tessary::bridge::MainThreadPoster;
using tessary::bridge::Responder;
using tessary::bridge::RunsOn;

struct Answer {
  // The identifier that was really called: the call's "callback" value after success, its "error"
  // value after a failure.
  std::uint32_t callback;
  json value;
};

// Stands in for the window shell: posted tasks run when the test drains them on its own thread.
class FakeMainThread : public MainThreadPoster {
 public:
  // Called from worker threads as well as from the test's own thread, hence the lock around the
  // queue.
  void post(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_all();
  }

  // Runs posted tasks until `count` answers have arrived or the wait gives up.
  const std::vector<Answer>& wait_for_answers(std::size_t count) {
    // A missing answer ends the wait after 20 seconds instead of hanging the run. The caller has
    // to check the number of answers, since fewer may come back.
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    // answers_ needs no lock: it is filled by the posted tasks, and those run in this loop on the
    // test's thread.
    while (answers_.size() < count && std::chrono::steady_clock::now() < give_up) {
      std::unique_lock lock(mutex_);
      // Wakes at least every 50 ms even if nothing is posted, so that the time limit above is
      // looked at again.
      posted_.wait_for(lock, 50ms, [this] { return !tasks_.empty(); });
      auto tasks = std::move(tasks_);
      // A moved-from deque is left in an unspecified state, so it is emptied explicitly before
      // others post to it again.
      tasks_.clear();
      // Released before the tasks run, because a task that posts another one would lock the same
      // mutex again on this thread.
      lock.unlock();
      // The whole batch runs, so more than `count` answers can arrive; a test that expects exactly
      // one also notices a surplus one from the same batch.
      for (auto& task : tasks) task();
    }
    // Refers to the live list: answers collected by a later call show up through references
    // returned earlier, and indexes go on counting from the first answer.
    return answers_;
  }

  // Receives the script a real web view would run and takes it apart into an Answer. The returned
  // function holds a pointer to this object, which must therefore outlive it.
  tessary::bridge::ScriptEvaluator evaluator() {
    return [this](const std::string& script) {
      // The first group is the JSON value and the second the identifier: (function(f){if(typeof
      // f==="function")f("pong");})(window["_3"]); gives callback 3 with the value "pong". The
      // pattern spans the whole script, so additional code around the call fails the test.
      static const std::regex shape(R"re(^\(function\(f\)\{if\(typeof f==="function"\)f\((.*)\);\}\)\(window\["_(\d+)"\]\);$)re");
      std::smatch match;
      ASSERT_TRUE(std::regex_match(script, match, shape)) << script;
      answers_.push_back({static_cast<std::uint32_t>(std::stoul(match[2])), json::parse(match[1].str())});
    };
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Answer> answers_;
};

std::string envelope(const json& message) { return message.dump(); }

// Builds a call whose error identifier is the success identifier plus one: id 10 gives callback 10
// and error 11. Tests must leave room between their ids, and by using even ones they can read
// success or failure from whether the answered id is odd.
json call(const std::string& command, std::uint32_t id, json arguments = json::object()) {
  arguments["cmd"] = command;
  arguments["callback"] = id;
  arguments["error"] = id + 1;
  return arguments;
}

TEST(Dispatcher, RejectsUnknownNamesAndBadArgumentsWithExactTexts) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  const tessary::settings::HostSettings settings({});
  tessary::testing::FakeKeyring keyring;
  const tessary::secrets::HostSecrets secrets(keyring, {}, "", {});
  tessary::net::HttpClient http;
  Dispatcher dispatcher(tessary::commands::app_commands(settings, secrets, {http, http}, "", no_provisioning(), unconnected_events(), no_update()), main_thread);

  struct Case {
    json message;
    std::string error;
  };
  // Names match exactly, so FETCH_FILE is unknown, and a missing "cmd" is treated like an empty
  // one. An absent, a numeric and a null argument all get the same text.
  const std::vector<Case> cases{
      {call("FETCH_FILE", 10, {{"fileExt", "docx"}}), "command FETCH_FILE not found"},
      {call("", 20), "command  not found"},
      {{{"callback", 30}, {"error", 31}}, "command  not found"},
      {call("fetch_file", 40), "command fetch_file needs the text argument fileExt"},
      {call("fetch_file", 50, {{"fileExt", 5}}), "command fetch_file needs the text argument fileExt"},
      {call("upload_file", 60, {{"filePath", nullptr}}), "command upload_file needs the text argument filePath"},
  };
  for (const auto& [message, error] : cases) dispatcher.dispatch(envelope(message), true, main_thread.evaluator());

  // These refusals are decided before a command is run, so the answers arrive in the order of the
  // calls and can be compared by index.
  const auto& answers = main_thread.wait_for_answers(cases.size());
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // A refusal goes to the error identifier, here the success identifier plus one.
    EXPECT_EQ(answers[i].callback, cases[i].message["error"].get<std::uint32_t>());
    EXPECT_EQ(answers[i].value, cases[i].error);
  }
}

TEST(Dispatcher, AnswersTheHostServicesThatNeedNoPlatformOnTheMainThread) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  const tessary::settings::HostSettings configured(
      std::map<std::string, std::string, std::less<>>{{"document_server_url", "http://docs.example:8080/"}});
  const tessary::settings::HostSettings unset({});
  tessary::testing::FakeKeyring keyring;
  const tessary::secrets::HostSecrets storable(keyring, {{"release_access_token", {}}}, "", {});
  tessary::testing::FakeKeyring absent;
  // Makes this keyring turn down requests with the given reason, which should later appear in the
  // answer to shell:secret_storage_problem.
  absent.refuse("no Secret Service is running on the session bus");
  const tessary::secrets::HostSecrets unstorable(absent, {{"release_access_token", {}}}, "", {});
  // Each has asked its keyring once these return.
  (void)storable.require("release_access_token");
  (void)unstorable.require("release_access_token");
  // Taken after both keyrings were asked, so whatever that logged is part of the baseline and the
  // final comparison shows only what the dispatched calls added.
  const std::string start_up_log = home.log_text();
  tessary::net::HttpClient http;
  Dispatcher with_server(tessary::commands::app_commands(configured, storable, {http, http}, "", no_provisioning(), unconnected_events(), no_update()), main_thread);
  // The constructor takes the message to report, so the rollback command can be tested with and
  // without one.
  tessary::update::InstalledUpdate rolled_back("The update to version 9.9.9 was rolled back: it exited with status 1 before loading its page");
  Dispatcher without_server(tessary::commands::app_commands(unset, unstorable, {http, http}, "", no_provisioning(), unconnected_events(), rolled_back), main_thread);

  with_server.dispatch(envelope(call("shell:app_version", 10)), true, main_thread.evaluator());
  with_server.dispatch(envelope(call("shell:document_server_url", 20)), true, main_thread.evaluator());
  without_server.dispatch(envelope(call("shell:document_server_url", 30)), true, main_thread.evaluator());
  with_server.dispatch(envelope(call("shell:secret_storage_problem", 40)), true, main_thread.evaluator());
  without_server.dispatch(envelope(call("shell:secret_storage_problem", 50)), true, main_thread.evaluator());
  with_server.dispatch(envelope(call("shell:update_rollback", 60)), true, main_thread.evaluator());
  without_server.dispatch(envelope(call("shell:update_rollback", 70)), true, main_thread.evaluator());
  const auto& answers = main_thread.wait_for_answers(7);
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(answers[0].callback, 10u);
  EXPECT_EQ(answers[0].value, std::string(tessary::app::kVersion));
  EXPECT_EQ(answers[1].callback, 20u);
  EXPECT_EQ(answers[1].value, "http://docs.example:8080/");
  // 31 is the error identifier of call 30: a missing setting counts as a failure, whereas having
  // no storage problem is a success with the value null.
  EXPECT_EQ(answers[2].callback, 31u);
  EXPECT_EQ(answers[2].value, tessary::settings::missing_setting("document_server_url"));
  EXPECT_EQ(answers[3].callback, 40u);
  EXPECT_EQ(answers[3].value, nullptr);
  EXPECT_EQ(answers[4].callback, 50u);
  EXPECT_EQ(answers[4].value,
            (nlohmann::json{{"reason", "no Secret Service is running on the session bus"}, {"keptInFile", false}}));
  EXPECT_EQ(answers[5].value, nullptr);
  EXPECT_EQ(answers[6].value, "The update to version 9.9.9 was rolled back: it exited with status 1 before loading its page");
  // Of the seven calls only the missing setting is logged.
  EXPECT_EQ(home.log_text(), start_up_log + tessary::settings::missing_setting("document_server_url") + "\n");
}

TEST(Dispatcher, RefusesCallsFromAnotherPageAndKeepsAFloodOfRefusalsOutOfTheLog) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  // Counts real executions, which the answers alone would not show for a refused call.
  std::atomic<int> runs = 0;
  CommandTable table{{"ping", {}, RunsOn::MainThread, answering([&](const json&, std::stop_token) -> tessary::Result<json> {
                        ++runs;
                        return json("pong");
                      })}};
  Dispatcher dispatcher(std::move(table), main_thread);

  // The second argument says whether the call came from the interface page. With false the command
  // does not run, and neither callback is told; only the log has a line.
  dispatcher.dispatch(envelope(call("ping", 1)), false, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("ping", 3)), true, main_thread.evaluator());
  // Had the refused call been answered, its answer would have been posted during dispatch and run
  // in the same batch, making two.
  const auto& answers = main_thread.wait_for_answers(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].callback, 3u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(home.log_text(), "Refused a command call while the view is not on the interface page\n");

  const auto started = std::chrono::steady_clock::now();
  // Not valid JSON, so each of the 20000 calls is a refusal worth a log line and only the limit
  // keeps the log short.
  for (int i = 0; i < 20000; ++i) dispatcher.dispatch("junk", true, main_thread.evaluator());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  const auto log = home.log_text();
  const auto lines = std::count(log.begin(), log.end(), '\n');
  // The count allows for the one line logged earlier and a full quota for each second begun. The
  // duration is cut to whole seconds, so a run of 1.7 seconds gives 1 and needs the + 1 for its
  // second quota.
  EXPECT_LE(lines, 1 + tessary::log::RateLimitedLog::kLinesPerSecond * (seconds.count() + 1)) << log;
}

TEST(RateLimitedLog, WritesAFewLinesPerSecondAndCountsTheRestInTheNextOne) {
  using namespace std::chrono;
  tessary::log::RateLimitedLog limit;
  // Times are handed to admit instead of being read from the clock, so the test needs no waiting
  // and does not depend on the machine's speed.
  const steady_clock::time_point start{seconds(100)};
  std::vector<std::string> written;
  const auto offer = [&](const std::string& line, milliseconds at) {
    if (auto admitted = limit.admit(line, start + at)) written.push_back(*admitted);
  };
  // Twelve lines within 110 ms: five pass and seven are held back. The first line of the next
  // second, at 1200 ms, carries that count, and the one at 1300 ms is plain again because the
  // count was used up.
  for (int i = 0; i < 12; ++i) offer("refused " + std::to_string(i), milliseconds(i * 10));
  offer("later", 1s + 200ms);
  offer("again", 1s + 300ms);
  EXPECT_EQ(written, (std::vector<std::string>{"refused 0", "refused 1", "refused 2", "refused 3", "refused 4",
                                               "later (7 more like it left out of the log)", "again"}));
}

TEST(Dispatcher, AnswersEveryCallExactlyOnceUnderLoad) {
  FakeMainThread main_thread;
  const auto echo = [](const json& message, std::stop_token) -> tessary::Result<json> {
    const auto n = message["n"].get<std::string>();
    // Works on the character code: '0' is 48, so the digits 0, 3, 6 and 9 divide evenly and fail.
    // Both callbacks thus get their share of the load.
    if (n.back() % 3 == 0) return tessary::Error{"odd " + n};
    return json(n);
  };
  CommandTable table{
      {"task", {{"n", ArgumentKind::Text}}, RunsOn::TaskPool, answering(echo)},
      {"serial", {{"n", ArgumentKind::Text}}, RunsOn::SerialLane, answering(echo)},
      {"main", {{"n", ArgumentKind::Text}}, RunsOn::MainThread, answering(echo)},
      {"silent", {}, RunsOn::TaskPool, [](const json&, Responder, std::stop_token) {}},
  };
  constexpr std::uint32_t kCalls = 3000;
  {
    // Lives only inside this block, so it is destroyed with calls possibly still queued or
    // running. Even then each call has to be answered once; the values are not compared, because a
    // call that never ran gets a different text.
    Dispatcher dispatcher(std::move(table), main_thread);
    const char* names[] = {"task", "serial", "main", "silent"};
    for (std::uint32_t i = 0; i < kCalls; ++i) {
      // With i * 2 as success and i * 2 + 1 as error identifier, dividing by two gives the call's
      // index again whichever was used: 14 and 15 both stand for call 7.
      dispatcher.dispatch(envelope(call(names[i % 4], i * 2, {{"n", std::to_string(i)}})), true,
                          main_thread.evaluator());
    }
  }
  const auto& answers = main_thread.wait_for_answers(kCalls);
  ASSERT_EQ(answers.size(), kCalls);
  std::map<std::uint32_t, int> per_call;
  for (const auto& answer : answers) ++per_call[answer.callback / 2];
  // As many distinct calls as were sent means that none was lost; the loop after it shows that
  // none was answered twice.
  EXPECT_EQ(per_call.size(), kCalls);
  for (const auto& [call_index, count] : per_call) EXPECT_EQ(count, 1) << call_index;
  // A handler that drops its responder still answers, through the error callback.
  for (const auto& answer : answers) {
    // Evaluated from left to right: 15 / 2 is 7 and 7 % 4 is 3, the position of "silent" in the
    // list of names.
    if (answer.callback / 2 % 4 == 3) {
      EXPECT_EQ(answer.callback % 2, 1u);
      EXPECT_EQ(answer.value, "command silent ended without an answer");
    }
  }
}

TEST(Dispatcher, SerialCommandsKeepPostingOrderWhileOtherCallsAreAnswered) {
  FakeMainThread main_thread;
  std::promise<void> release;
  // A shared_future can be waited on through a const reference, and waiting does not use it up.
  std::shared_future<void> released = release.get_future().share();
  std::mutex order_mutex;
  std::vector<std::string> order;
  const auto serial = [&](const json& message, std::stop_token) -> tessary::Result<json> {
    const auto n = message["n"].get<std::string>();
    // Holds the lane until the test lets go, so that "second" has every chance to overtake if the
    // lane did not keep order.
    if (n == "first") released.wait();
    std::lock_guard lock(order_mutex);
    order.push_back(n);
    return json(n);
  };
  CommandTable table{
      {"serial", {{"n", ArgumentKind::Text}}, RunsOn::SerialLane, answering(serial)},
      {"quick", {}, RunsOn::TaskPool, answering([](const json&, std::stop_token) -> tessary::Result<json> { return json(nullptr); })},
  };
  Dispatcher dispatcher(std::move(table), main_thread);
  dispatcher.dispatch(envelope(call("serial", 100, {{"n", "first"}})), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("serial", 200, {{"n", "second"}})), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("quick", 300)), true, main_thread.evaluator());

  // The quick call is answered while the first serial command is still running.
  const auto& early = main_thread.wait_for_answers(1);
  ASSERT_EQ(early.size(), 1u);
  // Posted last yet answered first: the blocked lane does not occupy the task pool.
  EXPECT_EQ(early[0].callback, 300u);
  EXPECT_EQ(early[0].value, nullptr);

  release.set_value();
  const auto& answers = main_thread.wait_for_answers(3);
  ASSERT_EQ(answers.size(), 3u);
  // Index 0 is still the quick answer, as the list keeps growing; the serial answers follow in
  // posting order.
  EXPECT_EQ(answers[1].callback, 100u);
  EXPECT_EQ(answers[2].callback, 200u);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(Dispatcher, DropsTheAnswersOfAnEndedPageAndServesTheNextOne) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  std::promise<void> release, quick_answered;
  std::shared_future<void> released = release.get_future().share();
  CommandTable table{
      {"serial", {{"n", ArgumentKind::Text}}, RunsOn::SerialLane,
       answering([&](const json& message, std::stop_token) -> tessary::Result<json> {
         if (message["n"] == "first") released.wait();
         return message["n"];
       })},
      {"quick", {}, RunsOn::TaskPool,
       [&](const json&, Responder responder, std::stop_token) {
         std::move(responder).resolve("quick");
         // Signalled after resolve, so once the test has waited for it the answer is already in
         // the main thread's queue.
         quick_answered.set_value();
       }},
  };
  Dispatcher dispatcher(std::move(table), main_thread);
  dispatcher.dispatch(envelope(call("serial", 100, {{"n", "first"}})), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("quick", 300)), true, main_thread.evaluator());
  // One answer on its way to the main thread and one call still running when the page ends.
  quick_answered.get_future().wait();
  // Nothing has been drained yet, so the quick answer is still queued. Ending the page has to stop
  // that one as well as the answer of the call that is still running.
  dispatcher.page_ended();

  // The next page's call runs after the first on the serial lane, so the ended page's answers are due first.
  dispatcher.dispatch(envelope(call("serial", 500, {{"n", "next"}})), true, main_thread.evaluator());
  release.set_value();
  // Dropped answers never reach the evaluator, so the wait passes over them and ends with the new
  // page's answer.
  const auto& answers = main_thread.wait_for_answers(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].callback, 500u);
  EXPECT_EQ(answers[0].value, "next");
  EXPECT_EQ(home.log_text(),
            "Dropped the answer of command quick: the page that called it has ended\n"
            "Dropped the answer of command serial: the page that called it has ended\n");
}

TEST(Dispatcher, AnswersAHandlerThatThrowsWithItsMessageAndKeepsServing) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  CommandTable table{
      // A JSON type error, as a wrongly typed argument gives.
      {"main", {}, RunsOn::MainThread,
       [](const json& message, Responder, std::stop_token) { (void)message.at("pinch").at("phase").get<std::string>(); }},
      {"task", {}, RunsOn::TaskPool,
       answering([](const json&, std::stop_token) -> tessary::Result<json> { throw std::runtime_error("disk on fire"); })},
      {"serial", {}, RunsOn::SerialLane, [](const json&, Responder, std::stop_token) { throw 5; }},
      // Answers, then throws: the answer stands.
      {"late", {}, RunsOn::MainThread,
       [](const json&, Responder responder, std::stop_token) {
         // Resolving consumes the responder, hence the move; a call can settle only once. The
         // exception below can therefore no longer change the answer and goes to the log alone.
         std::move(responder).resolve("done");
         throw std::runtime_error("after the answer");
       }},
      // Catches its own exception after dropping the responder during the unwinding.
      {"caught", {}, RunsOn::MainThread,
       [](const json&, Responder responder, std::stop_token) {
         try {
           // Takes over the responder inside the try block, so it is destroyed while the exception
           // unwinds, before the handler catches it. The call is then answered as ended without an
           // answer, since no exception leaves the command.
           Responder dropped = std::move(responder);
           throw std::runtime_error("inner");
         } catch (const std::exception&) {
         }
       }},
      {"ping", {}, RunsOn::TaskPool, answering([](const json&, std::stop_token) -> tessary::Result<json> { return json("pong"); })},
  };
  Dispatcher dispatcher(std::move(table), main_thread);
  dispatcher.dispatch(envelope(call("main", 10, {{"pinch", {{"phase", 5}}}})), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("task", 20)), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("serial", 30)), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("late", 40)), true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("caught", 50)), true, main_thread.evaluator());
  // Sent last to show that the pool still works after one of its tasks has thrown.
  dispatcher.dispatch(envelope(call("ping", 60)), true, main_thread.evaluator());

  const auto& answers = main_thread.wait_for_answers(6);
  ASSERT_EQ(answers.size(), 6u);
  // Pool and lane answers arrive in no fixed order, so they are looked up by identifier.
  std::map<std::uint32_t, json> by_callback;
  for (const auto& answer : answers) by_callback[answer.callback] = answer.value;
  // Checked first because operator[] would add a null entry for a missing key, and the get below
  // would then fail with a misleading type error.
  ASSERT_TRUE(by_callback.contains(11));
  // Only part of the text is compared, as the JSON library puts its own error code in front.
  EXPECT_NE(by_callback[11].get<std::string>().find("type must be string, but is number"), std::string::npos);
  EXPECT_EQ(by_callback[21], "disk on fire");
  // The thrown value is an int and no std::exception, so there is no message to pass on.
  EXPECT_EQ(by_callback[31], "unknown error");
  EXPECT_EQ(by_callback[40], "done");
  EXPECT_EQ(by_callback[51], "command caught ended without an answer");
  EXPECT_EQ(by_callback[60], "pong");
  const auto log = home.log_text();
  for (const char* line : {"Command task failed: disk on fire\n", "Command serial failed: unknown error\n",
                           "Command late failed: after the answer\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

TEST(CallMessage, ReplacesOnlyLoneSurrogateEscapes) {
  struct Case {
    std::string text, expected;
  };
  for (const auto& [text, expected] : std::vector<Case>{
           {R"("abc\uD83D")", R"("abc\uFFFD")"},
           {R"("\ud83d\ude00")", R"("\ud83d\ude00")"},
           {R"("\uDE00x")", R"("\uFFFDx")"},
           {R"("\uD83D\uD83D\uDE00")", R"("\uFFFD\uD83D\uDE00")"},
           {R"("\uD83D\n")", R"("\uFFFD\n")"},
           {R"("\\uD83D")", R"("\\uD83D")"},
           {R"("\u00e9\u4e2d")", R"("\u00e9\u4e2d")"},
           {R"("\uD83")", R"("\uD83")"},
       }) {
    EXPECT_EQ(tessary::bridge::replace_lone_surrogate_escapes(text), expected) << text;
  }
}

TEST(Dispatcher, ServesTextsWithLoneSurrogatesAndAnswersWhatItCanOfBrokenCalls) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  std::vector<std::string> texts;
  CommandTable table{{"echo", {{"text", ArgumentKind::Text}}, RunsOn::MainThread,
                      answering([&](const json& message, std::stop_token) -> tessary::Result<json> {
                        texts.push_back(message["text"].get<std::string>());
                        return message["text"];
                      })}};
  Dispatcher dispatcher(std::move(table), main_thread);
  // Passes the text on as it is. Building these messages with the JSON library is no option,
  // because it refuses to write out invalid UTF-8.
  const auto raw = [&](const std::string& message) {
    dispatcher.dispatch(message, true, main_thread.evaluator());
  };
  // Half an emoji, as slicing a string gives, and bytes that are not UTF-8.
  raw(R"({"cmd":"echo","callback":1,"error":2,"text":"abc\uD83D"})");
  raw("{\"cmd\":\"echo\",\"callback\":3,\"error\":4,\"text\":\"x\xFFy\"}");
  // An error callback alone still hears what was wrong.
  raw(R"({"cmd":"echo","error":7,"text":"t"})");
  // Nothing to answer.
  raw(R"({"cmd":"echo","text":"t"})");
  // Valid JSON, but a text and not an object, so there is no place to look for a command or
  // identifiers.
  raw(R"("just a text")");
  raw("{\"cmd\":");

  // Six messages, three answers: the last three carry no identifier to answer to and appear only
  // in the log.
  const auto& answers = main_thread.wait_for_answers(3);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].callback, 1u);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The lone escape and the
  // invalid byte both turn into it, and the command still runs.
  EXPECT_EQ(answers[0].value, "abc\xEF\xBF\xBD");
  EXPECT_EQ(answers[1].callback, 3u);
  EXPECT_EQ(answers[1].value, "x\xEF\xBF\xBDy");
  const std::string needs_ids =
      "command echo needs two callback identifiers, \"callback\" and \"error\" (unsigned 32-bit integers)";
  // The error identifier is enough to deliver a refusal, but not to run the command, which the
  // list of texts below confirms: "t" is missing from it.
  EXPECT_EQ(answers[2].callback, 7u);
  EXPECT_EQ(answers[2].value, needs_ids);
  EXPECT_EQ(texts, (std::vector<std::string>{"abc\xEF\xBF\xBD", "x\xEF\xBF\xBDy"}));
  EXPECT_EQ(home.log_text(), needs_ids + "\n" +
                                 "Refused a call of command echo without callback identifiers\n"
                                 "Refused a command call whose message is not an object\n"
                                 "Refused a command call that is not valid JSON\n");
}

TEST(Dispatcher, NeverDeliversARefusalThroughASuccessCallback) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  CommandTable table{{"echo", {}, RunsOn::MainThread,
                      answering([](const json&, std::stop_token) -> tessary::Result<json> { return json("ran"); })}};
  Dispatcher dispatcher(std::move(table), main_thread);
  // -1 is no unsigned integer, so this call has a usable success identifier and no usable error
  // identifier. The next one lacks the error member altogether and is treated the same.
  dispatcher.dispatch(R"({"cmd":"echo","callback":5,"error":-1})", true, main_thread.evaluator());
  dispatcher.dispatch(R"({"cmd":"echo","callback":6})", true, main_thread.evaluator());
  dispatcher.dispatch(envelope(call("echo", 8)), true, main_thread.evaluator());

  // The page would take a refusal through its success callback for the command's value: the log alone has it.
  // Every answer here is posted during dispatch, so one drain runs them all.
  const auto& answers = main_thread.wait_for_answers(1);
  ASSERT_EQ(answers.size(), 1u);
  // Identifiers 5 and 6 must not appear; the only answer belongs to the complete call, which shows
  // that dispatching goes on.
  EXPECT_EQ(answers[0].callback, 8u);
  const std::string needs_ids =
      "command echo needs two callback identifiers, \"callback\" and \"error\" (unsigned 32-bit integers)\n";
  EXPECT_EQ(home.log_text(), needs_ids + needs_ids);
}

TEST(CallMessage, ScansTheCallsIdsOutOfATextOfAnyDepth) {
  using tessary::bridge::scan_call_ids;
  // 100000 brackets opened and closed again. A scanner that called itself for each level could run
  // out of stack here, so the scan has to get by without recursion.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string text;
    std::string command;
    std::optional<std::uint32_t> callback, error;
  };
  // The largest value accepted is 4294967295; 4294967296 no longer fits into 32 bits. Fractions,
  // exponents, texts and a leading zero count as no identifier, and what cannot be read is left
  // empty without spoiling the other members.
  for (const auto& [text, command, callback, error] : std::vector<Case>{
           {R"({"cmd":"echo","callback":1,"error":2})", "echo", 1, 2},
           // Values before the ids of any depth, with brackets, quotes and braces inside their strings.
           {R"( { "notes" : )" + deep + R"(, "s":"]}\"{", "error" : 4294967295 , "cmd":"a"})", "a", std::nullopt,
            4294967295u},
           // Only the top level counts.
           {R"({"inner":{"callback":7,"error":8},"error":9})", "", std::nullopt, 9},
           // Not unsigned 32-bit integers.
           {R"({"callback":4294967296,"error":-1})", "", std::nullopt, std::nullopt},
           {R"({"callback":1.5,"error":1e3})", "", std::nullopt, std::nullopt},
           {R"({"callback":"1","error":01})", "", std::nullopt, std::nullopt},
           // A later member of a name wins; a cut-off text keeps what came before the cut.
           {R"({"error":1,"error":2,"cmd":"x","notes":[[[")", "x", std::nullopt, 2},
           {deep, "", std::nullopt, std::nullopt},
           {"", "", std::nullopt, std::nullopt},
       }) {
    const auto ids = scan_call_ids(text);
    // Only the first 80 characters go into a failure message, because some texts are 200000
    // characters long.
    EXPECT_EQ(ids.command, command) << text.substr(0, 80);
    EXPECT_EQ(ids.callback, callback) << text.substr(0, 80);
    EXPECT_EQ(ids.error, error) << text.substr(0, 80);
  }
}

TEST(Dispatcher, RefusesMessagesNestedTooDeeplyAndKeepsServing) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  CommandTable table{{"echo", {{"text", ArgumentKind::Text}}, RunsOn::TaskPool,
                      answering([](const json& message, std::stop_token) -> tessary::Result<json> { return message["text"]; })}};
  Dispatcher dispatcher(std::move(table), main_thread);
  // A depth of 3 gives [[[]]].
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // Puts the message together as text with the identifiers ahead of the nested part, so that no
  // JSON library has to handle the depth in the test itself.
  const auto with_notes = [](std::uint32_t id, const std::string& notes) {
    return R"({"cmd":"echo","callback":)" + std::to_string(id) + R"(,"error":)" + std::to_string(id + 1) +
           R"(,"text":"t)" + std::to_string(id) + R"(","notes":)" + notes + "}";
  };
  const std::string refused = "Refused a command call nested deeper than 256 levels\n";
  struct Case {
    std::string message;
    std::string logged;
  };
  // The last case sits exactly on the limit: 254 arrays, the object around them and the message
  // itself make 256 levels, which is still served. nested(39000) has no identifiers at all, so it
  // is logged and gets no answer.
  for (const auto& [message, logged] : std::vector<Case>{
           {with_notes(10, nested(10000)), refused},
           {with_notes(20, nested(100000)), refused},
           {nested(39000), refused},
           {with_notes(30, R"({"a":)" + nested(254) + "}"), ""},
       }) {
    dispatcher.dispatch(message, true, main_thread.evaluator());
    EXPECT_EQ(home.log_text(), logged);
    // Emptied after each message, so the next comparison sees just the lines of its own case.
    std::filesystem::resize_file(home.log_path(), 0);
  }
  dispatcher.dispatch(envelope(call("echo", 40, {{"text", "t40"}})), true, main_thread.evaluator());
  // A refused call whose ids can be read settles through its error callback; one without them is only logged.
  std::map<std::uint32_t, json> by_callback;
  // Five calls but four answers, as the bare array cannot be answered. The two served calls run on
  // the pool, so the result is compared as a map and not by order.
  for (const auto& answer : main_thread.wait_for_answers(4)) by_callback[answer.callback] = answer.value;
  const json refusal = "command echo was refused: its message is nested deeper than 256 levels";
  EXPECT_EQ(by_callback, (std::map<std::uint32_t, json>{{11, refusal}, {21, refusal}, {30, "t30"}, {40, "t40"}}));
}

// A document server that takes connections and never answers (a container half started) must not keep any
// other command from being answered, however many requests wait on it or wait their turn to reach it.
TEST(Dispatcher, RequestsWaitingOnASilentServerHoldUpNoOtherCommand) {
  tessary::testing::TempHome home;
  FakeMainThread main_thread;
  tessary::testing::RawHttpServer silent;  // accepts connections in the kernel, never answers
  tessary::testing::ReleaseServerStandIn release;
  release.serve("info.json", {200, R"({"version": "1.2.0"})"});
  // File requests go to the silent server and the version check to the one that answers, so the
  // two kinds of command can be told apart by whether they finish.
  const tessary::settings::HostSettings settings({{"document_server_url", silent.url("")},
                                                  {"release_server_url", release.settings().get("release_server_url").value()},
                                                  {"release_repo_owner", "owner"},
                                                  {"release_repo_name", "Tessary-Updater"}});
  tessary::testing::FakeKeyring keyring(tessary::testing::FakeKeyring::Items{{"release_access_token", tessary::testing::kAccessToken}});
  const tessary::secrets::HostSecrets secrets(keyring, {{"release_access_token", {}}}, "", {});
  // Two clients with a limit each: waiting document requests use up only the slots of their own
  // client, and the version check finds one free in the other.
  tessary::net::HttpClient documents(tessary::commands::kDocumentTransfersAtOnce);
  tessary::net::HttpClient releases(tessary::commands::kReleaseChecksAtOnce);
  Dispatcher dispatcher(tessary::commands::app_commands(settings, secrets, {documents, releases}, "", no_provisioning(), unconnected_events(), no_update()), main_thread);

  // The file calls use the identifiers 0 to 399, success and error together, so 1000 below cannot
  // clash with them.
  constexpr std::uint32_t kSilent = 200;
  for (std::uint32_t i = 0; i < kSilent; ++i) {
    dispatcher.dispatch(envelope(call("fetch_file", i * 2, {{"fileExt", "docx"}})), true, main_thread.evaluator());
  }
  dispatcher.dispatch(envelope(call("fetch_latest", 1000)), true, main_thread.evaluator());
  // The first answer to arrive must be the version, although it was asked for after 200 calls that
  // are still waiting.
  const auto& answers = main_thread.wait_for_answers(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].callback, 1000u);
  EXPECT_EQ(answers[0].value, "1.2.0");

  // Closing: every waiting request ends at once, each call answered with the cancellation.
  EXPECT_TRUE(dispatcher.shut_down(tessary::bridge::kShutdownLimit));
  // One version answer plus one for each of the 200 file calls, whether its request was already
  // under way or still waiting for its turn.
  const auto& all = main_thread.wait_for_answers(1 + kSilent);
  ASSERT_EQ(all.size(), 1 + kSilent);
  for (std::size_t i = 1; i < all.size(); ++i) {
    // Odd identifiers are the error callbacks, so each cancelled call is settled as a failure.
    EXPECT_EQ(all[i].callback % 2, 1u);
    EXPECT_EQ(all[i].value, "Failed to send request: The request was cancelled: the application is closing");
  }
}

TEST(Dispatcher, ShutdownStopsRunningWorkNeverStartsQueuedWorkAndDoesNotWaitForAStuckWorker) {
  // Declared before the dispatcher and kept until the end of the test, because the stuck worker
  // still posts its answer after the dispatcher is gone.
  auto main_thread = std::make_shared<FakeMainThread>();
  std::promise<void> release, stuck_started, stuck_finished, watcher_started;
  std::atomic<bool> queued_ran = false;
  std::atomic<bool> watcher_saw_stop = false;
  CommandTable table{
      // Ignores the stop request: blocks until the test releases it.
      {"stuck", {}, RunsOn::SerialLane,
       [&, released = release.get_future().share()](const json&, Responder responder, std::stop_token) {
         stuck_started.set_value();
         released.wait();
         std::move(responder).resolve("late");
         // Comes after resolve, so when the test has seen this signal the late answer is already
         // queued for the main thread.
         stuck_finished.set_value();
       }},
      {"queued", {}, RunsOn::SerialLane,
       answering([&](const json&, std::stop_token) -> tessary::Result<json> {
         queued_ran = true;
         return json(nullptr);
       })},
      // Watches the stop request, as an HTTP transfer or a started program does.
      {"watcher", {}, RunsOn::TaskPool,
       answering([&](const json&, std::stop_token stop) -> tessary::Result<json> {
         std::mutex mutex;
         // The _any variant is needed because only it can wait with a stop token.
         std::condition_variable_any woken;
         std::unique_lock lock(mutex);
         watcher_started.set_value();
         // The condition is never true, so the wait ends only through the stop request. One made
         // between the signal above and this line is not lost, since the token is checked as well.
         woken.wait(lock, stop, [] { return false; });
         watcher_saw_stop = stop.stop_requested();
         return tessary::Error{"stopped"};
       })},
  };
  // Held by pointer so that the test can destroy it halfway through, while the stuck worker is
  // still blocked.
  auto dispatcher = std::make_unique<Dispatcher>(std::move(table), *main_thread);
  dispatcher->dispatch(envelope(call("stuck", 10)), true, main_thread->evaluator());
  dispatcher->dispatch(envelope(call("queued", 20)), true, main_thread->evaluator());
  dispatcher->dispatch(envelope(call("watcher", 30)), true, main_thread->evaluator());
  // Both commands must be running before shutdown begins. A watcher still in the queue would not
  // be started any more, and the test could not show that running work is told to stop.
  stuck_started.get_future().wait();
  watcher_started.get_future().wait();

  // Runs on a thread of its own so that the test can put a limit on it. The 200 ms are the time
  // allowed to the workers; the 10 seconds below are a generous margin for a slow machine.
  auto shut_down = std::async(std::launch::async, [&] { return dispatcher->shut_down(200ms); });
  ASSERT_EQ(shut_down.wait_for(10s), std::future_status::ready) << "shutdown waited for a stuck worker";
  // False reports that a worker was still busy when the time ran out.
  EXPECT_FALSE(shut_down.get());
  // Destroying the dispatcher must not wait for the stuck worker either: it is released only
  // further down, so waiting here would never end.
  dispatcher.reset();
  EXPECT_TRUE(watcher_saw_stop);

  // The stuck worker finishes on its own later, after the dispatcher is gone; the queued call never ran.
  release.set_value();
  stuck_finished.get_future().wait();
  // Checked after the lane's blocked command has finished, the moment at which "queued" would have
  // had its turn.
  EXPECT_FALSE(queued_ran);
  std::map<std::uint32_t, json> by_callback;
  for (const auto& answer : main_thread->wait_for_answers(3)) by_callback[answer.callback] = answer.value;
  // The late answer still arrives through the success callback, the queued call is answered as
  // ended without an answer, and the watcher delivers its own error text.
  EXPECT_EQ(by_callback[10], "late");
  EXPECT_EQ(by_callback[21], "command queued ended without an answer");
  EXPECT_EQ(by_callback[31], "stopped");
}

}  // namespace
