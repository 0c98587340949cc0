#include "log/log_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "process/program_runner.hpp"
#include "temp_home.hpp"

namespace {

using tessary::log::log_file_path;
using tessary::process::Ended;
using tessary::process::Output;
using tessary::process::run_program;

TEST(LogFilePath, UsesTheUserNameOrUnknown) {
  struct Case {
    std::optional<std::string> user;
    std::string users_dir, expected;
  };
  for (const auto& [user, users_dir, expected] : std::vector<Case>{
           {"alice", "/home", "/home/alice/Desktop/log.txt"},
           {"bob", "/Users", "/Users/bob/Desktop/log.txt"},
           {std::nullopt, "/home", "/home/unknown/Desktop/log.txt"},
           {"\xFF\xFE", "/home", "/home/unknown/Desktop/log.txt"},
           {"", "/home", "/home//Desktop/log.txt"},
       }) {
    EXPECT_EQ(log_file_path(user, users_dir), expected);
  }
}

TEST(LogToFile, AppendsLinesAndRecreatesADeletedFile) {
  tessary::testing::TempHome home;
  tessary::log::log_to_file("first");
  tessary::log::log_to_file("second");
  EXPECT_EQ(home.log_text(), "first\nsecond\n");

  std::filesystem::remove(home.log_path());
  tessary::log::log_to_file("after deletion");
  EXPECT_EQ(home.log_text(), "after deletion\n");
}

TEST(LogToFile, ReportsAnUnopenableFileOnStandardErrorAndGoesOn) {
  tessary::testing::TempHome home;
  std::filesystem::remove_all(home.root() / "tester" / "Desktop");
  ::testing::internal::CaptureStderr();
  tessary::log::log_to_file("lost");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to open log file: No such file or directory\n");
}

TEST(LogStartUp, EmptiesTheOldLogAndKeepsStreamAndLogLinesInOrder) {
  tessary::testing::TempHome home;
  std::ofstream(home.log_path()) << "line of the previous run\n";

  const auto outcome = run_program({TESSARY_LOG_PROBE, {}, {}}, Output::Capture);
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_TRUE(ended.success);
  // Only the two notices reach the original streams; everything later is in the file, in order.
  EXPECT_EQ(ended.standard_output, "Redirecting stdout to log file\n");
  EXPECT_EQ(ended.standard_error, "Redirecting stderr to log file\n");
  EXPECT_EQ(home.log_text(), "printed line\nlogged line\nerror line\n");
  EXPECT_EQ(std::filesystem::status(home.log_path()).permissions() & std::filesystem::perms::owner_write,
            std::filesystem::perms::owner_write);
}

TEST(LogStartUp, StopsWithAnErrorWhenTheFileCannotBeCreated) {
  tessary::testing::TempHome home;
  std::filesystem::remove_all(home.root() / "tester");

  const auto outcome = run_program({TESSARY_LOG_PROBE, {}, {}}, Output::Capture);
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_FALSE(ended.success);
  EXPECT_EQ(ended.standard_output, "");
  EXPECT_EQ(ended.standard_error, "Failed to create log file: No such file or directory\n");
}

}  // namespace
