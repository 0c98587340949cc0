/*
 * Checks both ends of the page-loaded signal, a socket whose number travels in an environment
 * variable. Shell scripts play the started application for watch_launch, which reports success or
 * why the page did not load. The socket functions are then called in this process. The last test
 * runs the real executable with --watch-update and looks at the files and the note it leaves
 * behind.
 */
#include "update/launch_watch.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdlib>
#include <thread>

#include "release_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tessary::testing::read_file;
using tessary::testing::write_file;

void write_script(const fs::path& path, const std::string& body) {
  write_file(path, "#!/bin/sh\n" + body + "\n");
  fs::permissions(path, fs::perms(0755));
}

// Signal 0 delivers nothing and only asks whether the process exists. An ended child that nobody
// has waited for still counts as existing.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

TEST(LaunchWatch, TellsALoadedPageFromAnExitACrashAHangAndNothingToStart) {
  tessary::testing::ScratchFolder scratch;
  const auto pid_file = scratch.root() / "pid";
  struct Case {
    const char* what;
    std::string script;  // empty: no executable at all
    std::string answer;  // empty: the page loaded
  };
  // An L on the socket means loaded. The scripts that live on write their own pid first, and exec
  // keeps that pid for sleep, so the file names the process that must be gone afterwards. The
  // closing script shuts descriptor 3, so its case relies on the socket arriving under that
  // number.
  const std::vector<Case> cases{
      {"loaded", "printf L >&\"$TESSARY_PAGE_LOADED_FD\"", ""},
      {"exited", "exit 3", "it exited with status 3 before loading its page"},
      {"crashed", "kill -SEGV $$", "it ended by signal 11 before loading its page"},
      {"hung", "echo $$ > '" + pid_file.string() + "'; exec sleep 60", "it had not loaded its page 1 seconds after its start"},
      {"closed its socket and lives on", "exec 3>&-; echo $$ > '" + pid_file.string() + "'; exec sleep 60",
       "it closed its page-loaded socket without loading its page"},
      {"missing", "", "it exited with status 127 before loading its page"},
  };
  for (const auto& [what, script, answer] : cases) {
    const auto executable = scratch.root() / what;
    if (!script.empty()) write_script(executable, script);
    // Two cases share this file. A pid left by the earlier one would be checked in place of the
    // current process.
    fs::remove(pid_file);
    const auto watched = tessary::update::watch_launch(executable, 1s);
    EXPECT_EQ(watched.ok() ? "" : watched.error(), answer) << what;
    if (fs::exists(pid_file)) EXPECT_FALSE(alive(std::stoi(read_file(pid_file)))) << what << ": its group is ended";
  }
}

TEST(LaunchWatch, TheSocketLeavesTheEnvironmentAndIsNotInherited) {
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  const tessary::files::FileDescriptor watcher(sockets[0]);
  ::setenv(tessary::update::kPageLoadedVariable, std::to_string(sockets[1]).c_str(), 1);
  auto taken = tessary::update::take_page_loaded_socket();
  EXPECT_EQ(taken.get(), sockets[1]);
  EXPECT_EQ(std::getenv(tessary::update::kPageLoadedVariable), nullptr);
  // Close-on-exec keeps programs started later from holding the socket open, which would hide its
  // closing from the watcher.
  EXPECT_EQ(::fcntl(taken.get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  tessary::update::send_page_loaded(taken);
  char byte = 0;
  EXPECT_EQ(::read(watcher.get(), &byte, 1), 1);
  EXPECT_EQ(byte, 'L');
  // Sending gives the descriptor up.
  EXPECT_EQ(taken.get(), -1);

  // Only a socket named by a plain number above the standard streams is taken.
  const tessary::files::FileDescriptor not_a_socket(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  // An open descriptor that is no socket, a standard stream, a number with a trailing letter, and
  // nothing at all. The variable is removed even when its value is refused.
  for (const auto& named : {std::to_string(not_a_socket.get()), std::string("2"), std::string("4x"), std::string("")}) {
    ::setenv(tessary::update::kPageLoadedVariable, named.c_str(), 1);
    EXPECT_EQ(tessary::update::take_page_loaded_socket().get(), -1) << named;
    EXPECT_EQ(std::getenv(tessary::update::kPageLoadedVariable), nullptr) << named;
  }
}

// The real executable as the watcher: a new build that exits at once is replaced by the previous one, which
// is started again and told why.
TEST(LaunchWatch, TheWatcherPutsThePreviousBuildBackAndStartsIt) {
  tessary::testing::ScratchFolder scratch;
  const auto installed = scratch.root() / "tessary-app";
  const auto note = scratch.root() / "note";
  write_script(installed, "exit 3");
  // The previous build records the rollback reason, then the page-loaded variable. The form with
  // -unset prints that word only when the variable does not exist, so an empty value would show up
  // as a difference.
  write_script(scratch.root() / "tessary-app.previous", "printf '%s' \"$TESSARY_ROLLED_BACK\" > '" + note.string() +
                                                            "'; printf '%s' \"${TESSARY_PAGE_LOADED_FD-unset}\" >> '" +
                                                            note.string() + "'");
  const auto previous = read_file(scratch.root() / "tessary-app.previous");
  const std::string command = std::string("'") + TESSARY_APP_BINARY + "' --watch-update '" + installed.string() + "' 9.9.9";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read_file(installed), previous);
  EXPECT_EQ(read_file(scratch.root() / "tessary-app.previous"), previous) << "kept until the next update";
  // The note has no separator between its two parts, so unset follows the reason directly.
  EXPECT_EQ(read_file(note), "The update to version 9.9.9 was rolled back: it exited with status 3 before loading its page"
                             "unset");
}

}  // namespace
