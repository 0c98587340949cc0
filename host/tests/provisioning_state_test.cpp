/*
 * Checks the provisioning state as plain data, without threads or programs. Free functions begin,
 * hold and end runs, add steps and output lines, and a snapshot turns the result into the JSON the
 * page is shown. Both commands write into one state, from which a single status is derived. Tests
 * that depend on time pass it in, so step ages come out exact. A separate test covers the buffer
 * that cuts program output into lines.
 */
#include "provisioning/provisioning_state.hpp"

#include <gtest/gtest.h>

#include "text/line_buffer.hpp"

namespace {

using namespace tessary::provisioning;
using nlohmann::json;

TEST(ProvisioningState, OneStatusForBothCommands) {
  struct Case {
    std::string label;
    std::function<void(ProvisioningState&)> happen;
    std::string status, command, step;
  };
  // Builds a whole failed run as one callable, so that the cases below can chain runs of both
  // commands on the same state.
  const auto fail = [](Command command) {
    return [command](ProvisioningState& state) {
      begin_run(state, command);
      begin_step(state, command, "a step", StepKind::Work);
      end_run(state, command, "it broke");
    };
  };
  const auto succeed = [](Command command) {
    return [command](ProvisioningState& state) {
      begin_run(state, command);
      // No error text means the run succeeded.
      end_run(state, command, std::nullopt);
    };
  };
  // Each case starts from a fresh state. Empty command and step strings stand for JSON null, and a
  // step is shown just while a run is under way, so the finished cases have none. A run that has
  // begun but has no step yet already counts as installing.
  for (const auto& [label, happen, status, command, step] : std::vector<Case>{
           {"nothing asked yet", [](ProvisioningState&) {}, "not_set_up", "", ""},
           {"installing", [](ProvisioningState& state) {
              begin_run(state, Command::Toolchain);
              begin_step(state, Command::Toolchain, "Installing colima...", StepKind::Install);
            }, "installing", "", "Installing colima..."},
           {"waiting for the server", [](ProvisioningState& state) {
              begin_run(state, Command::DocumentServer);
              begin_step(state, Command::DocumentServer, "Waiting...", StepKind::Waiting);
            }, "starting", "", "Waiting..."},
           {"toolchain failed", fail(Command::Toolchain), "failed", "my_custom_command", ""},
           {"both failed: the first in running order is the one to try again", [&](ProvisioningState& state) {
              fail(Command::Toolchain)(state);
              fail(Command::DocumentServer)(state);
            }, "failed", "my_custom_command", ""},
           {"a server that answers is ready whatever failed before", [&](ProvisioningState& state) {
              fail(Command::Toolchain)(state);
              succeed(Command::DocumentServer)(state);
            }, "ready", "", ""},
           {"a new run forgets the failure", [&](ProvisioningState& state) {
              fail(Command::DocumentServer)(state);
              begin_run(state, Command::DocumentServer);
            }, "installing", "", ""},
       }) {
    SCOPED_TRACE(label);
    ProvisioningState state;
    happen(state);
    const json shown = snapshot(state);
    EXPECT_EQ(shown["status"], status);
    // The command to retry is named for a failed state; in the other cases it is null.
    EXPECT_EQ(shown["command"], command.empty() ? json(nullptr) : json(command));
    EXPECT_EQ(shown["step"], step.empty() ? json(nullptr) : json(step));
  }
}

TEST(ProvisioningState, AFailedStepKeepsItsStateItsReasonAndItsLastFiftyLines) {
  ProvisioningState state;
  begin_run(state, Command::Toolchain);
  begin_step(state, Command::Toolchain, "colima is already installed.", StepKind::Work);
  add_output_line(state, Command::Toolchain, "from the step before");
  // Starting a step with a new label marks the one before as done and drops its output, so "from
  // the step before" must not show up below.
  begin_step(state, Command::Toolchain, "Starting Docker...", StepKind::Work);
  for (int line = 1; line <= 60; ++line) add_output_line(state, Command::Toolchain, "line " + std::to_string(line));
  end_run(state, Command::Toolchain, "colima start failed: no VM");

  const json shown = snapshot(state);
  EXPECT_EQ(shown["reason"], "colima start failed: no VM");
  EXPECT_EQ(shown["steps"], json::parse(R"([
    {"command": "my_custom_command", "label": "colima is already installed.", "state": "done"},
    {"command": "my_custom_command", "label": "Starting Docker...", "state": "failed"}])"));
  ASSERT_EQ(shown["output"].size(), kKeptOutputLines);
  EXPECT_EQ(shown["output"].front(), "line 11");
  EXPECT_EQ(shown["output"].back(), "line 60");
}

// Carriage return, line feed and the pair of them each end a line, and empty lines are not passed
// on, so the blank one after Done is missing from the result.
TEST(LineBuffer, CutsPiecesIntoLinesWhereverThePiecesEnd) {
  tessary::text::LineBuffer buffer;
  std::vector<std::string> lines;
  const tessary::text::LineSink sink = [&](std::string_view line) { lines.emplace_back(line); };
  buffer.add("Down", sink);
  buffer.add("loading  10%\r", sink);
  buffer.add("Downloading 100%\r\nDone\n\nlast", sink);
  // "last" is still pending, so the limit is reached after kLongestLine - 4 of the x characters.
  // Of the kLongestLine + 1 added, five remain, and finish() hands them out.
  buffer.add(std::string(tessary::text::LineBuffer::kLongestLine + 1, 'x'), sink);
  buffer.finish(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"Downloading  10%", "Downloading 100%", "Done",
                                             "last" + std::string(tessary::text::LineBuffer::kLongestLine - 4, 'x'),
                                             "xxxxx"}));
}

}  // namespace

namespace {

using namespace tessary::provisioning;

TEST(ProvisioningState, StepsUnderOneLabelAreOneStepThatKeepsItsOutputAndItsAge) {
  ProvisioningState state;
  const auto start = Clock::now();
  begin_run(state, Command::DocumentServer);
  begin_step(state, Command::DocumentServer, "Starting the document server", StepKind::Work, start);
  add_output_line(state, Command::DocumentServer, "found none");
  // Same label and kind, so no new step begins: the output stays and the age still counts from the
  // first call, 42 s and not 41 s at the snapshot.
  begin_step(state, Command::DocumentServer, "Starting the document server", StepKind::Work, start + std::chrono::seconds(1));
  add_output_line(state, Command::DocumentServer, "c0ffee");
  json shown = snapshot(state, start + std::chrono::seconds(42));
  EXPECT_EQ(shown["steps"].size(), 1u);
  EXPECT_EQ(shown["output"], json::array({"found none", "c0ffee"}));
  EXPECT_EQ(shown["step_ms"], 42000);
  EXPECT_EQ(shown["installs"], false);

  // Under another kind the same words are another step.
  begin_step(state, Command::DocumentServer, "Starting the document server", StepKind::Install, start + std::chrono::seconds(43));
  EXPECT_EQ(snapshot(state, start + std::chrono::seconds(44))["installs"], true);
  begin_step(state, Command::DocumentServer, "Waiting for the document server to answer", StepKind::Waiting, start + std::chrono::seconds(50));
  shown = snapshot(state, start + std::chrono::seconds(51));
  // Three steps: the merged one, the same label as an install, and the wait. The wait began at 50
  // s, so at 51 s its age is 1000 ms, and it starts with no output.
  EXPECT_EQ(shown["steps"].size(), 3u);
  EXPECT_EQ(shown["output"], json::array());
  EXPECT_EQ(shown["step_ms"], 1000);
  end_run(state, Command::DocumentServer, std::nullopt);
  // With the run over there is no current step and so no age.
  EXPECT_EQ(snapshot(state)["step_ms"], nullptr);
}

TEST(ProvisioningState, AHeldRunIsNotSetUpWithWhatItWouldInstallUntilTheToolchainRunsAgain) {
  ProvisioningState state;
  begin_run(state, Command::Toolchain);
  begin_step(state, Command::Toolchain, "Installing the container tools", StepKind::Work);
  // Puts the run aside and records what it would install and from where. The steps so far are
  // cleared, and the consent stays unasked.
  hold_run(state, Command::Toolchain, {{"colima", "Homebrew"}});
  // What the run would have said on ending changes nothing now.
  end_run(state, Command::Toolchain, "Cancelled");
  json shown = snapshot(state);
  EXPECT_EQ(shown["status"], "not_set_up");
  EXPECT_EQ(shown["reason"], nullptr);
  EXPECT_EQ(shown["steps"], json::array());
  EXPECT_EQ(shown["consent"], "unasked");
  EXPECT_EQ(shown["install"], json::parse(R"([{"what": "colima", "from": "Homebrew"}])"));

  // Consent belongs to the state and not to a run, so begin_run keeps it while it empties the list
  // of things to install.
  state.consent = InstallConsent::Install;
  begin_run(state, Command::Toolchain);
  shown = snapshot(state);
  EXPECT_EQ(shown["consent"], "install");
  EXPECT_EQ(shown["install"], json::array());
  for (const auto consent : {InstallConsent::Unasked, InstallConsent::Install, InstallConsent::NotNow}) {
    // The names must convert back to the same value, or a stored or transmitted choice would be
    // lost.
    EXPECT_EQ(consent_named(consent_name(consent)), consent);
  }
  // Names are matched with their exact case, and an unknown one gives no value instead of a
  // default.
  EXPECT_EQ(consent_named("Install"), std::nullopt);
}

}  // namespace
