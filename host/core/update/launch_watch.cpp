/*
 * Starts a freshly installed build as a child, waits for one byte over a socket pair, and puts the
 * previous executable back when the byte does not come. The watcher's side runs from
 * run_update_watch through watch_launch to restore_previous, then replaces its own process with
 * the restored build. The started build's side takes the socket from its environment and sends the
 * byte once its page is up. Two environment variables carry what passes between processes: the
 * socket's number and the rollback note.
 */
#include "update/launch_watch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "update/executable_swap.hpp"

extern char** environ;

namespace tessary::update {
namespace {

using Clock = std::chrono::steady_clock;

// The socket's number in the new build: the first after the standard streams.
constexpr int kSocketNumber = 3;
constexpr char kLoaded = 'L';
// A build that closed its socket is given this long to exit before its group is ended.
constexpr std::chrono::milliseconds kExitWait{2000};

// A failed execve in the child shows up here too, as status 127.
std::string exit_reason(int status) {
  if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status)) + " before loading its page";
  if (WIFSIGNALED(status)) return "it ended by signal " + std::to_string(WTERMSIG(status)) + " before loading its page";
  return "it ended before loading its page";
}

// The environment of the watched build: this one's with the socket named.
std::vector<std::string> watched_environment() {
  std::vector<std::string> entries;
  const std::string prefix = std::string(kPageLoadedVariable) + "=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // An inherited entry is left out, since with two of the same name a lookup could find the old
    // number.
    if (!std::string_view(*entry).starts_with(prefix)) entries.emplace_back(*entry);
  }
  entries.push_back(prefix + std::to_string(kSocketNumber));
  return entries;
}

// waitpid has no time limit of its own, so this asks every 20 ms. The child is checked before the
// clock, so even a zero wait collects one that has already ended.
std::optional<int> reap(pid_t pid, std::chrono::milliseconds within) {
  const auto until = Clock::now() + within;
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The negative number addresses the whole process group, so helpers the build started end too.
// SIGKILL cannot be caught, so the blocking wait that follows is for a process already ending.
int end_group(pid_t pid) {
  ::kill(-pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace

Status watch_launch(const std::filesystem::path& executable, std::chrono::milliseconds grace) {
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    return Error{std::string("it could not be watched: ") + std::strerror(errno)};
  }
  // Both ends close on exec, so the new build receives only the one deliberately passed on.
  files::FileDescriptor ours(sockets[0]), theirs(sockets[1]);
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  auto environment = watched_environment();
  // Holds pointers into the strings of `environment`, which must stay unchanged until the child
  // has called execve.
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string path = executable.string();
  char* argv[] = {path.data(), nullptr};

  const pid_t pid = ::fork();
  if (pid < 0) return Error{std::string("it could not be started: ") + std::strerror(errno)};
  if (pid == 0) {
    ::setpgid(0, 0);
    // dup2 gives the copy a clear close-on-exec flag, but does nothing when both numbers are
    // equal; then the flag must be cleared by hand or execve would close the socket.
    if (theirs.get() == kSocketNumber) ::fcntl(kSocketNumber, F_SETFD, 0);
    else ::dup2(theirs.get(), kSocketNumber);
    ::execve(argv[0], argv, envp.data());
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be written twice.
    _exit(127);
  }
  ::setpgid(pid, pid);  // also here, so the group exists whichever process runs first
  // While the watcher held this end open, the read below would never see the socket close when the
  // build ends.
  theirs.reset();

  // Fixed once, so a wait interrupted by a signal resumes with the time left and not with a new
  // grace period.
  const auto deadline = Clock::now() + grace;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd watched{ours.get(), POLLIN, 0};
    const int ready = left.count() > 0 ? ::poll(&watched, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      end_group(pid);
      // Whole seconds, rounded down: a grace of 1500 ms is reported as 1.
      return Error{"it had not loaded its page " +
                   std::to_string(std::chrono::duration_cast<std::chrono::seconds>(grace).count()) +
                   " seconds after its start"};
    }
    char byte = 0;
    const auto got = ::read(ours.get(), &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    // The build is left running and is not waited for. Any other byte is handled like a closed
    // socket.
    if (got == 1 && byte == kLoaded) return Done{};
    // The socket closed: the build ended, or closed it without a word.
    if (const auto status = reap(pid, kExitWait)) {
      ::kill(-pid, SIGKILL);  // whatever it left running in its group
      return Error{exit_reason(*status)};
    }
    end_group(pid);
    return Error{"it closed its page-loaded socket without loading its page"};
  }
}

Status restore_previous(const std::filesystem::path& installed) {
  const auto previous = previous_executable(installed);
  auto restoring = installed;
  restoring += ".restoring";
  std::error_code error;
  // A copy and not a rename, so "previous" remains; working on a file beside the installed one
  // keeps a partial copy off the installed path.
  std::filesystem::copy_file(previous, restoring, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return Error{"Failed to copy " + previous.string() + ": " + error.message()};
  std::filesystem::permissions(restoring, std::filesystem::status(previous).permissions(), error);
  if (error || std::rename(restoring.c_str(), installed.c_str()) != 0) {
    std::filesystem::remove(restoring, error);
    return Error{"Failed to put " + previous.string() + " back in place"};
  }
  return Done{};
}

// On a successful rollback this does not return, because execl replaces the process. Both
// variables are set before that call, since the restored build inherits the environment as it then
// stands.
int run_update_watch(const std::filesystem::path& installed, const std::string& version,
                     std::chrono::milliseconds grace) {
  const auto watched = watch_launch(installed, grace);
  if (watched.ok()) return EXIT_SUCCESS;
  const std::string note = "The update to version " + version + " was rolled back: " + watched.error();
  std::fprintf(stderr, "%s\n", note.c_str());
  if (const auto restored = restore_previous(installed); !restored.ok()) {
    std::fprintf(stderr, "%s\n", restored.error().c_str());
    return EXIT_FAILURE;
  }
  ::setenv(kRolledBackVariable, note.c_str(), 1);
  ::unsetenv(kPageLoadedVariable);
  const std::string path = installed.string();
  ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  std::fprintf(stderr, "Failed to start %s again: %s\n", path.c_str(), std::strerror(errno));
  return EXIT_FAILURE;
}

files::FileDescriptor take_page_loaded_socket() {
  const char* named = std::getenv(kPageLoadedVariable);
  if (named == nullptr) return {};
  const std::string_view text(named);
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  ::unsetenv(kPageLoadedVariable);
  // The whole text must be a number above 2: "3" passes, while "3x" and "2" are refused, so a
  // standard stream is never taken over.
  if (error != std::errc{} || end != text.data() + text.size() || number <= STDERR_FILENO) return {};
  // Only a socket is the watcher's; any other open file is not ours to take.
  int type = 0;
  socklen_t length = sizeof type;
  if (::getsockopt(number, SOL_SOCKET, SO_TYPE, &type, &length) != 0) return {};
  ::fcntl(number, F_SETFD, FD_CLOEXEC);
  return files::FileDescriptor(number);
}

void send_page_loaded(files::FileDescriptor& socket) {
  if (socket.get() < 0) return;
  const char byte = kLoaded;
  // With MSG_NOSIGNAL a watcher that has already gone causes a failed send, which is ignored, and
  // not a SIGPIPE that would end the application.
  [[maybe_unused]] const auto sent = ::send(socket.get(), &byte, 1, MSG_NOSIGNAL);
  socket.reset();
}

std::optional<std::string> take_rollback_note() {
  const char* note = std::getenv(kRolledBackVariable);
  if (note == nullptr) return std::nullopt;
  // Copied first, because unsetenv may invalidate the pointer getenv returned.
  std::string text(note);
  ::unsetenv(kRolledBackVariable);
  return text;
}

}  // namespace tessary::update
