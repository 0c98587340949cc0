/*
 * Runs small shell programs through run_program and checks the outcome it hands back. The first
 * test passes outcomes on to invoke_command, which turns them into a status with an error text and
 * writes the same text to the log. The others look at Ended directly: standard input, extra
 * environment and large output.
 */
#include "diagnostics/invoke_command.hpp"

#include <gtest/gtest.h>

#include "temp_home.hpp"

namespace {

using tessary::diagnostics::invoke_command;
using tessary::process::Ended;
using tessary::process::Output;
using tessary::process::Program;
using tessary::process::run_program;

TEST(InvokeCommand, TurnsProgramOutcomesIntoErrorTextsAndLogsThem) {
  struct Case {
    Program program;
    std::optional<std::string> error;  // nullopt: success
  };
  // UTF-8 for U+FFFD. The case below prints byte 0xFF (octal 377), which no UTF-8 text may
  // contain, so this must stand in its place.
  const std::string replacement = "\xEF\xBF\xBD";
  for (const auto& [program, error] : std::vector<Case>{
           {{"tessary-no-such-program", {}, {}}, "Cannot start: tessary-no-such-program is not installed or not on PATH"},
           // Said nothing: how it ended stands in, so no reason ends empty.
           {{"sh", {"-c", "exit 1"}, {}}, "Step failed: it exited with status 1 and printed nothing"},
           {{"sh", {"-c", "echo '  on stdout only  '; exit 2"}, {}}, "Step failed: on stdout only"},
           {{"sh", {"-c", "echo warning >&2; exit 0"}, {}}, std::nullopt},
           {{"sh", {"-c", "printf 'bad \\377 byte\\n' >&2; exit 3"}, {}}, "Step failed: bad " + replacement + " byte"},
           {{"sh", {"-c", "echo killed >&2; kill -9 $$"}, {}}, "Step failed: killed"},
           {{"sh", {"-c", "kill -9 $$"}, {}}, "Step failed: it was ended by a signal and printed nothing"},
       }) {
    // A fresh home for each case, so the log holds at most the line of this one call.
    tessary::testing::TempHome home;
    const auto status = invoke_command(run_program(program, Output::Capture), "Step failed", "Cannot start");
    if (error) {
      ASSERT_FALSE(status.ok()) << program.name << " " << program.arguments.back();
      EXPECT_EQ(status.error(), *error);
      EXPECT_EQ(home.log_text(), *error + "\n");
    } else {
      EXPECT_TRUE(status.ok());
      EXPECT_EQ(home.log_text(), "");
    }
  }
}

TEST(RunProgram, LeavesStandardInputUnconnectedAndPassesExtraEnvironment) {
  // cat would wait forever on a connected terminal or pipe; end of file makes it return at once.
  const auto outcome = run_program({"sh", {"-c", "cat; printf \"$EXTRA\""}, {"EXTRA=from host"}}, Output::Capture);
  // std::get throws when the program could not be started, which fails the test here.
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_TRUE(ended.success);
  EXPECT_EQ(ended.standard_output, "from host");
}

TEST(RunProgram, HandsStandardInputOverAndSurvivesAProgramThatNeverReadsIt) {
  const auto echoed = run_program({"sh", {"-c", "cat"}, {}, "url = \"secret\"\n"}, Output::Capture);
  EXPECT_EQ(std::get<Ended>(echoed).standard_output, "url = \"secret\"\n");
  // Larger than any socket buffer: the host must not block or get SIGPIPE once the program has ended.
  const auto ignored = run_program({"true", {}, {}, std::string(4 << 20, 'x')}, Output::Capture);
  EXPECT_TRUE(std::get<Ended>(ignored).success);
}

TEST(RunProgram, CollectsLargeOutputOnBothStreams) {
  // Each stream gets far more than a Linux pipe holds by default (64 KiB), one after the other.
  // Reading either stream to its end before touching the other would leave both sides waiting
  // forever.
  const auto outcome =
      run_program({"sh", {"-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"}, {}}, Output::Capture);
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_EQ(ended.standard_output.size(), 300000u);
  EXPECT_EQ(ended.standard_error.size(), 300000u);
}

}  // namespace
