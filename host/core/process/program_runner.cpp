#include "process/program_runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "files/file_descriptor.hpp"

extern char** environ;

namespace tessary::process {
namespace {

using Fd = files::FileDescriptor;

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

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

// Reads both pipes until both close; reading one at a time could deadlock on a full other pipe.
void drain(Pipe& out, Pipe& err, Ended& ended) {
  std::array<pollfd, 2> fds{pollfd{out.read_end.get(), POLLIN, 0}, pollfd{err.read_end.get(), POLLIN, 0}};
  std::array<std::string*, 2> sinks{&ended.standard_output, &ended.standard_error};
  int open_count = 2;
  char buffer[8192];
  while (open_count > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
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

}  // namespace

Outcome run_program(const Program& program, Output output) {
  std::vector<std::string> argv_storage{program.name};
  argv_storage.insert(argv_storage.end(), program.arguments.begin(), program.arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argv_storage) argv.push_back(argument.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_storage;
  for (char** entry = environ; *entry != nullptr; ++entry) env_storage.emplace_back(*entry);
  env_storage.insert(env_storage.end(), program.extra_environment.begin(), program.extra_environment.end());
  std::vector<char*> envp;
  for (auto& entry : env_storage) envp.push_back(entry.data());
  envp.push_back(nullptr);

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

  pid_t pid = 0;
  const int spawn_error = ::posix_spawnp(&pid, program.name.c_str(), actions.get(), nullptr, argv.data(), envp.data());
  if (spawn_error != 0) return StartFailure{std::strerror(spawn_error)};

  child_input.reset();
  if (input.get() >= 0) hand_over(input, program.standard_input);
  Ended ended;
  if (output == Output::Capture) {
    out.write_end.reset();
    err.write_end.reset();
    drain(out, err, ended);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return ended;
  }
  if (WIFEXITED(status)) {
    ended.exit_code = WEXITSTATUS(status);
    ended.success = ended.exit_code == 0;
  }
  return ended;
}

}  // namespace tessary::process
