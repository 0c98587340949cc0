/*
 * Runs real shell programs to check how the runner starts, stops and captures them, and how a
 * program name is looked up on the search path. Scripts write their process ids and other traces
 * into a temporary folder, which the tests poll to learn when to stop a program and whether it is
 * gone. A program cut short reports exit code -1, while one that could not start gives a
 * StartFailure. The search path is shared by the whole process, so a test that replaces it must
 * put it back.
 */
#include "process/program_runner.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "process/search_path.hpp"

namespace {

namespace fs = std::filesystem;
using tessary::process::Ended;
using tessary::process::locate_program;
using tessary::process::Output;
using tessary::process::run_program;
using tessary::process::search_path;
using tessary::process::set_search_path;
using tessary::process::StartFailure;

// A fresh folder under /tmp for each object, removed with all its contents on destruction.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tessary-runner-XXXXXX";
    root_ = ::mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }
  // The name may contain subfolders, which are created first. The default mode makes the file
  // executable, so a script can be run straight away.
  fs::path write(const std::string& name, const std::string& text, fs::perms mode = fs::perms::owner_all) const {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
    fs::permissions(root_ / name, mode);
    return root_ / name;
  }
  // A file that is missing reads as empty text, which lets read_pid poll before the file exists.
  std::string read(const std::string& name) const {
    std::ifstream file(root_ / name);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path root_;
};

// Restores the process-wide search path the test replaces.
struct SearchPathScope {
  // Saved when the scope is constructed, so it must be declared before the first set_search_path
  // call of a test.
  std::string saved = search_path();
  ~SearchPathScope() { set_search_path(saved); }
};

// Gone for good: no such process, or one that only waits to be reaped by whoever adopted it. A process that
// has been sent SIGKILL is given a moment to be torn down.
bool gone(pid_t pid) {
  // 200 tries 10 ms apart give the process about two seconds.
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // The program name in the stat line stands in parentheses and may itself contain spaces or
    // parentheses, so the state letter is found from the last ')' plus two. A file that cannot be
    // read means the process no longer exists.
    if (!std::getline(stat, line) || line.substr(line.rfind(')') + 2, 1) == "Z") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Waits for the newline because the file can be seen after it was created but before the number is
// in it. There is no time limit: a script that does not write the file hangs the test.
pid_t read_pid(const TempFolder& folder, const std::string& name) {
  for (;;) {
    const std::string text = folder.read(name);
    if (text.find('\n') != std::string::npos) return std::stoi(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(RunProgram, StartsInASessionOfItsOwnWithoutATerminal) {
  // $$ is the shell's own id; being equal to the session id makes it the session leader, and ps
  // prints ? where there is no controlling terminal.
  const auto outcome = run_program({"sh", {"-c", "ps -o pid=,sid=,tty= -p $$"}, {}}, Output::Capture);
  std::istringstream fields(std::get<Ended>(outcome).standard_output);
  std::string pid, sid, tty;
  fields >> pid >> sid >> tty;
  EXPECT_EQ(pid, sid);
  EXPECT_EQ(tty, "?");
}

TEST(RunProgram, StopEndsTheWholeGroupAndKillsWhatIgnoresTerm) {
  // The shell notes SIGTERM and carries on; its background child ignores it and holds the output pipe open,
  // so only the SIGKILL to the group lets the call return.
  TempFolder folder;
  // The leader file is written last, after the trap is set and the child's id is stored, so seeing
  // it means the script is ready to be stopped. The loop around wait is needed because a trapped
  // signal makes wait return.
  const std::string script = "trap 'echo term >> " + (folder.root() / "signals").string() +
                             "' TERM; (trap '' TERM; exec sleep 300) & echo $! > " + (folder.root() / "child").string() +
                             "; echo $$ > " + (folder.root() / "leader").string() + "; while :; do wait; done";
  std::stop_source stop;
  // The stop must come from another thread, since run_program blocks this one until the program
  // has ended.
  std::jthread stopper([&] {
    read_pid(folder, "leader");
    stop.request_stop();
  });
  const auto outcome = run_program({"sh", {"-c", script}, {}}, Output::Capture, {stop.get_token(), std::nullopt});
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_FALSE(ended.success);
  EXPECT_EQ(ended.exit_code, -1);
  EXPECT_TRUE(ended.cut_short);
  EXPECT_EQ(folder.read("signals"), "term\n");  // SIGTERM came first, and the shell lived on until SIGKILL
  EXPECT_TRUE(gone(read_pid(folder, "leader")));
  EXPECT_TRUE(gone(read_pid(folder, "child")));
}

TEST(RunProgram, StopEndsAProgramThatHonoursTerm) {
  TempFolder folder;
  std::stop_source stop;
  std::jthread stopper([&] {
    read_pid(folder, "leader");
    stop.request_stop();
  });
  // exec keeps the process id, so the id in the file is that of sleep itself, which SIGTERM ends
  // without any trap.
  const auto outcome = run_program(
      {"sh", {"-c", "echo $$ > " + (folder.root() / "leader").string() + "; exec sleep 300"}, {}}, Output::Share,
      {stop.get_token(), std::nullopt});
  EXPECT_EQ(std::get<Ended>(outcome).exit_code, -1);
  EXPECT_TRUE(gone(read_pid(folder, "leader")));
}

TEST(RunProgram, NothingStartsOnceTheStopIsRequested) {
  TempFolder folder;
  std::stop_source stop;
  stop.request_stop();
  const auto outcome = run_program({"sh", {"-c", "touch " + (folder.root() / "ran").string()}, {}}, Output::Capture,
                                   {stop.get_token(), std::nullopt});
  // A stop requested beforehand counts as a failure to start, not as a program cut short.
  EXPECT_TRUE(std::holds_alternative<StartFailure>(outcome));
  EXPECT_FALSE(fs::exists(folder.root() / "ran"));
}

TEST(RunProgram, TimeLimitEndsTheProgramWithWhatItWroteSoFar) {
  // The empty stop token leaves the 200 ms limit as the one thing that ends the program; the line
  // written before it must still be returned.
  const auto outcome =
      run_program({"sh", {"-c", "echo partial; exec sleep 300"}, {}}, Output::Capture, {{}, std::chrono::milliseconds(200)});
  const auto& ended = std::get<Ended>(outcome);
  EXPECT_EQ(ended.exit_code, -1);
  EXPECT_TRUE(ended.cut_short);
  EXPECT_EQ(ended.standard_output, "partial\n");
}

TEST(RunProgram, ExtraEnvironmentReplacesInheritedEntries) {
  ::setenv("TESSARY_RUNNER_PROBE", "inherited", 1);
  const auto outcome = run_program({"sh", {"-c", "printf %s \"$TESSARY_RUNNER_PROBE\""}, {"TESSARY_RUNNER_PROBE=given"}},
                                   Output::Capture);
  ::unsetenv("TESSARY_RUNNER_PROBE");
  EXPECT_EQ(std::get<Ended>(outcome).standard_output, "given");
}

TEST(SearchPath, FindsProgramsLikeExecvp) {
  TempFolder folder;
  folder.write("a/tool", "#!/bin/sh\n");
  folder.write("a/plain", "", fs::perms::owner_read | fs::perms::owner_write);
  folder.write("b/plain", "#!/bin/sh\n");
  fs::create_directories(folder.root() / "a" / "folder");
  folder.write("b/folder", "#!/bin/sh\n");
  const std::string a = (folder.root() / "a").string(), b = (folder.root() / "b").string();
  const std::string path = a + ":" + b;
  struct Case {
    std::string name, path, found_or_error;
  };
  // A name with a slash skips the search, as /bin/sh does here. When the search ends without a
  // runnable file, one that was found but refused gives the permission message instead of "not
  // installed".
  for (const auto& [name, search, expected] : std::vector<Case>{
           {"tool", path, a + "/tool"},
           {"plain", path, b + "/plain"},    // not executable in a: the search goes on
           {"folder", path, b + "/folder"},  // a folder is no program
           {"plain", a, "plain is on PATH but may not be run: Permission denied"},
           {"missing", path, "missing is not installed or not on PATH"},
           {"missing", "", "missing is not installed or not on PATH"},
           {"/bin/sh", a, "/bin/sh"},
           {"", path, "No such file or directory"},
       }) {
    const auto located = locate_program(name, search);
    EXPECT_EQ(located.ok() ? located.value() : located.error(), expected) << name << " on " << search;
  }
}

TEST(SearchPath, ReplacedPathFindsProgramsAndIsTheProgramsPath) {
  SearchPathScope scope;
  TempFolder folder;
  folder.write("first/tool", "#!/bin/sh\necho first \"$PATH\"\n");
  folder.write("second/tool", "#!/bin/sh\necho second\n");
  const std::string first = (folder.root() / "first").string(), second = (folder.root() / "second").string();

  // Both folders hold a tool, so the output tells which came first. The scripts use shell
  // built-ins and name /bin/sh in full, so they still work when the search path holds nothing but
  // the test's folders.
  set_search_path(second + ":" + first);
  EXPECT_EQ(std::get<Ended>(run_program({"tool", {}, {}}, Output::Capture)).standard_output, "second\n");
  set_search_path(first + ":" + second);
  EXPECT_EQ(std::get<Ended>(run_program({"tool", {}, {}}, Output::Capture)).standard_output,
            "first " + first + ":" + second + "\n");
  set_search_path("/nonexistent");
  const auto outcome = run_program({"tool", {}, {}}, Output::Capture);
  EXPECT_EQ(std::get<StartFailure>(outcome).description, "tool is not installed or not on PATH");
}

}  // namespace
