#include "process/program_runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "files/file_descriptor.hpp"
#include "process/process_group.hpp"
#include "process/search_path.hpp"

extern char** environ;

namespace tessary::process {
namespace {

using Clock = std::chrono::steady_clock;

using Fd = files::FileDescriptor;

// posix_spawn's objects live in place, set up and torn down by their own pair of functions.
template <typename T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnObject {
 public:
  SpawnObject() { Init(&object_); }
  SpawnObject(const SpawnObject&) = delete;
  SpawnObject& operator=(const SpawnObject&) = delete;
  ~SpawnObject() { Destroy(&object_); }
  T* get() { return &object_; }

 private:
  T object_;
};

using SpawnActions =
    SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init, posix_spawn_file_actions_destroy>;
using SpawnAttributes = SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

struct Pipe {
  Fd read_end;
  Fd write_end;
};

bool open_pipe(Pipe& pipe) {
  int fds[2];
  // Close-on-exec so programs started by other threads at the same time do not inherit these ends.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pipe.read_end.reset(fds[0]);
  pipe.write_end.reset(fds[1]);
  return true;
}

// A socket rather than a pipe: send() with MSG_NOSIGNAL reports a program that ended without reading as an
// error instead of raising SIGPIPE in the host.
void hand_over(Fd& socket, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t wrote = ::send(socket.get(), text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  socket.reset();
}

std::vector<std::string> child_environment(const std::vector<std::string>& extra) {
  const auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> entries{"PATH=" + search_path()};
  // Later duplicates would be shadowed (getenv takes the first), so replaced names are dropped from the copy.
  const auto replaced = [&](std::string_view name) {
    if (name == "PATH") return true;
    for (const auto& entry : extra)
      if (name_of(entry) == name) return true;
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!replaced(name_of(*entry))) entries.emplace_back(*entry);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// Watches a started program: collects its output, notices its end, and ends its group when the stop is
// requested or the time limit passes.
class Watch {
 public:
  // out and err are -1 when the program shares the host's streams.
  Watch(const ProcessGroup& group, int pidfd, int wake, int out, int err, const Limits& limits,
        const OutputObserver& observe)
      : group_(group), observe_(observe) {
    fds_[kOut] = {out, POLLIN, 0};
    fds_[kErr] = {err, POLLIN, 0};
    fds_[kWake] = {wake, POLLIN, 0};
    fds_[kExit] = {pidfd, POLLIN, 0};
    if (limits.time_limit) time_limit_ = Clock::now() + *limits.time_limit;
  }

  // Returns the system's error when waiting failed.
  std::optional<std::string> run(Ended& ended) {
    std::array<std::string*, 2> sinks{&ended.standard_output, &ended.standard_error};
    char buffer[8192];
    while (!finished()) {
      const int ready = ::poll(fds_.data(), fds_.size(), timeout());
      if (ready < 0 && errno != EINTR) return std::strerror(errno);
      if (ready > 0) {
        for (std::size_t i : {kOut, kErr}) {
          if (fds_[i].fd < 0 || fds_[i].revents == 0) continue;
          const ssize_t got = ::read(fds_[i].fd, buffer, sizeof buffer);
          if (got > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(got));
            if (observe_) observe_(i == kOut ? Stream::Output : Stream::Error, {buffer, static_cast<std::size_t>(got)});
          } else if (got == 0 || errno != EINTR) {
            fds_[i].fd = -1;
          }
        }
        if (fds_[kWake].revents != 0) {
          fds_[kWake].fd = -1;  // the stop callback has already sent SIGTERM
          begin_termination();
        }
        if (fds_[kExit].revents != 0) fds_[kExit].fd = -1;
      }
      const auto now = Clock::now();
      if (!kill_deadline_ && time_limit_ && now >= *time_limit_) {
        group_.signal(SIGTERM);
        begin_termination();
      }
      if (kill_deadline_ && !killed_ && now >= *kill_deadline_) {
        group_.signal(SIGKILL);
        killed_ = true;
      }
    }
    ended.cut_short = kill_deadline_.has_value();
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kOut = 0, kErr = 1, kWake = 2, kExit = 3;

  bool exited() const { return fds_[kExit].fd < 0; }
  bool output_open() const { return fds_[kOut].fd >= 0 || fds_[kErr].fd >= 0; }

  bool finished() const {
    if (!exited()) return false;
    if (killed_) return true;  // what still holds the pipes has left the group and is not waited for
    // Output ends when every holder of the pipes has closed them, background children included.
    if (output_open()) return false;
    // A group being ended has its whole grace while members other than the leader still run.
    return !kill_deadline_ || !group_.has_other_members();
  }

  void begin_termination() {
    if (!kill_deadline_) kill_deadline_ = Clock::now() + kTerminationGrace;
  }

  int timeout() const {
    if (kill_deadline_) return killed_ ? -1 : milliseconds_until(*kill_deadline_);
    if (time_limit_) return milliseconds_until(*time_limit_);
    return -1;
  }

  const ProcessGroup& group_;
  const OutputObserver& observe_;
  std::array<pollfd, 4> fds_{};
  std::optional<Clock::time_point> time_limit_;
  std::optional<Clock::time_point> kill_deadline_;
  bool killed_ = false;
};

std::optional<std::string> watch(const ProcessGroup& group, int out, int err, const Limits& limits,
                                 const OutputObserver& observe, Ended& ended) {
  const Fd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, group.leader(), 0)));
  if (pidfd.get() < 0) return std::strerror(errno);
  const Fd wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (wake.get() < 0) return std::strerror(errno);
  // Runs on the thread that requests the stop, so SIGTERM has gone out before request_stop() returns, even
  // when the process exits right after it. Leaving this scope unregisters it before the leader is reaped.
  const std::stop_callback on_stop(limits.stop, [&group, fd = wake.get()] {
    group.signal(SIGTERM);
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
  });
  return Watch(group, pidfd.get(), wake.get(), out, err, limits, observe).run(ended);
}

}  // namespace

Outcome run_program(const Program& program, Output output, const Limits& limits, const OutputObserver& observe) {
  if (limits.stop.stop_requested()) return StartFailure{"not started: the application is closing"};
  auto located = locate_program(program.name, search_path());
  if (!located.ok()) return StartFailure{located.error()};

  std::vector<std::string> argv_storage{program.name};
  argv_storage.insert(argv_storage.end(), program.arguments.begin(), program.arguments.end());
  auto argv = pointers(argv_storage);
  auto env_storage = child_environment(program.extra_environment);
  auto envp = pointers(env_storage);

  SpawnActions actions;
  Fd input, child_input;
  if (program.standard_input.empty()) {
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  } else {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return StartFailure{std::strerror(errno)};
    input.reset(ends[0]);
    child_input.reset(ends[1]);
    posix_spawn_file_actions_adddup2(actions.get(), child_input.get(), STDIN_FILENO);
  }
  Pipe out, err;
  if (output == Output::Capture) {
    if (!open_pipe(out) || !open_pipe(err)) return StartFailure{std::strerror(errno)};
    posix_spawn_file_actions_adddup2(actions.get(), out.write_end.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), err.write_end.get(), STDERR_FILENO);
  }
  // A new session; every signal at its default and none blocked, whatever the starting thread had set up.
  SpawnAttributes attributes;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(attributes.get(), &none);
  posix_spawnattr_setsigdefault(attributes.get(), &all);
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int spawn_error =
      ::posix_spawn(&pid, located.value().c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
  if (spawn_error != 0) return StartFailure{std::strerror(spawn_error)};
  out.write_end.reset();
  err.write_end.reset();
  child_input.reset();

  ProcessGroup group(pid);
  if (input.get() >= 0) hand_over(input, program.standard_input);
  Ended ended;
  const bool captured = output == Output::Capture;
  if (auto failure = watch(group, captured ? out.read_end.get() : -1, captured ? err.read_end.get() : -1, limits,
                           observe, ended)) {
    return StartFailure{*failure};  // the group is killed on the way out
  }
  const int status = group.reap();
  if (WIFEXITED(status)) {
    ended.exit_code = WEXITSTATUS(status);
    ended.success = ended.exit_code == 0;
  }
  return ended;
}

}  // namespace tessary::process
