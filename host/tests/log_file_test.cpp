/*
 * Checks where the log goes, how start-up prepares it and how log_to_file appends to it. Start-up
 * redirects the standard streams of its process, so those tests run a separate probe program and
 * read its output, exit status and log file afterwards. The log_to_file tests call it in this
 * process, inside a temporary home.
 */
#include "log/log_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "process/program_runner.hpp"
#include "temp_home.hpp"

namespace {

namespace fs = std::filesystem;
using tessary::process::Ended;
using tessary::process::Output;
using tessary::process::run_program;

// A file that cannot be opened reads as empty text, so a missing log shows up as a mismatch in the
// comparison.
std::string read_text(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the log start-up in a process of its own whose HOME and XDG_CONFIG_HOME are `home` and its .config.
Ended run_probe(const fs::path& home) {
  // env changes the variables for the probe alone and leaves those of the test process as they
  // are.
  const auto outcome = run_program({"env",
                                    {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                     TESSARY_LOG_PROBE},
                                    {}},
                                   Output::Capture);
  return std::get<Ended>(outcome);
}

TEST(LogFilePath, FollowsTheDesktopFolderTheUserHasAndCreatesAMissingOne) {
  struct Case {
    std::string name;
    std::function<void(const fs::path& home)> prepare;
    std::string log_folder;  // relative to the home
    bool created;            // by the start-up, for the user only
  };
  const std::vector<Case> cases{
      {"named in the user-dirs settings, relative to HOME",
       [](const fs::path& home) {
         fs::create_directories(home / ".config");
         fs::create_directories(home / "Schreibtisch");
         // $HOME is written literally. The probe has to replace it with its own HOME, the scratch
         // folder, to arrive at home/Schreibtisch.
         std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
       },
       "Schreibtisch", false},
      {"no user-dirs settings", [](const fs::path& home) { fs::create_directories(home / "Desktop"); }, "Desktop",
       false},
      {"no desktop folder at all", [](const fs::path& home) { fs::create_directories(home); }, "Desktop", true},
  };
  for (const auto& [name, prepare, log_folder, created] : cases) {
    SCOPED_TRACE(name);
    tessary::testing::TempHome scratch;
    const fs::path home = scratch.root() / "home";
    prepare(home);
    const auto ended = run_probe(home);
    EXPECT_TRUE(ended.success) << ended.standard_error;
    // The start-up and log_to_file both wrote to the same file.
    EXPECT_EQ(read_text(home / log_folder / "log.txt"), "printed line\nlogged line\nerror line\n");
    if (created) {
      // An exact match with 0700: a single permission for group or others fails the test.
      EXPECT_EQ(fs::status(home / log_folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }
  }
}

TEST(LogFilePath, StopsBeforeAnythingElseWhenTheFolderCannotBeMade) {
  struct Case {
    std::string name;
    std::function<void(const fs::path& home)> prepare;
    std::string error;
  };
  // The second case shows that only the desktop folder itself is created: with the home missing
  // too, start-up fails instead of making both.
  const std::vector<Case> cases{
      {"a file where the desktop folder should be",
       [](const fs::path& home) {
         fs::create_directories(home);
         std::ofstream(home / "Desktop") << "not a folder";
       },
       "Failed to create log file: Not a directory\n"},
      {"no home folder", [](const fs::path&) {}, "Failed to create log file: No such file or directory\n"},
  };
  for (const auto& [name, prepare, error] : cases) {
    SCOPED_TRACE(name);
    tessary::testing::TempHome scratch;
    const fs::path home = scratch.root() / "home";
    prepare(home);
    const auto ended = run_probe(home);
    EXPECT_FALSE(ended.success);
    // Not even the redirect notice was printed, so start-up failed before it touched the streams.
    EXPECT_EQ(ended.standard_output, "");
    EXPECT_EQ(ended.standard_error, error);
  }
}

TEST(LogToFile, AppendsLinesAndRecreatesADeletedFile) {
  tessary::testing::TempHome home;
  tessary::log::log_to_file("first");
  tessary::log::log_to_file("second");
  EXPECT_EQ(home.log_text(), "first\nsecond\n");

  // A descriptor kept open across calls would go on writing to the removed file, and the new line
  // would never appear under this path.
  fs::remove(home.log_path());
  tessary::log::log_to_file("after deletion");
  EXPECT_EQ(home.log_text(), "after deletion\n");
}

TEST(LogToFile, ReportsAnUnopenableFileOnStandardErrorAndGoesOn) {
  tessary::testing::TempHome home;
  // Unlike start-up, log_to_file does not create a missing folder, so opening the file fails.
  fs::remove_all(home.desktop());
  ::testing::internal::CaptureStderr();
  tessary::log::log_to_file("lost");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to open log file: No such file or directory\n");
}

TEST(LogStartUp, EmptiesTheOldLogAndKeepsStreamAndLogLinesInOrder) {
  tessary::testing::TempHome home;
  // This line must be gone afterwards, since start-up empties an existing log.
  std::ofstream(home.log_path()) << "line of the previous run\n";

  const auto outcome = run_program({TESSARY_LOG_PROBE, {}, {}}, Output::Capture);
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_TRUE(ended.success);
  // Only the two notices reach the original streams; everything later is in the file, in order.
  EXPECT_EQ(ended.standard_output, "Redirecting stdout to log file\n");
  EXPECT_EQ(ended.standard_error, "Redirecting stderr to log file\n");
  // C streams are fully buffered by default when they lead to a file. Without a flush after each
  // line, the printed line would reach the log only at exit, behind the two others.
  EXPECT_EQ(home.log_text(), "printed line\nlogged line\nerror line\n");
  EXPECT_EQ(fs::status(home.log_path()).permissions() & fs::perms::owner_write, fs::perms::owner_write);
}

}  // namespace
