#include "process/process_group.hpp"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "owned.hpp"

namespace tessary::process {
namespace {

// The process group of a process from /proc/<pid>/stat ("pid (name) state ppid pgrp ..."; the name may hold
// spaces and parentheses), or -1 when it has ended, also when only its exit status is left to be collected.
pid_t group_of(const std::string& pid) {
  std::ifstream file("/proc/" + pid + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return -1;
  const auto name_end = stat.rfind(')');
  if (name_end == std::string::npos) return -1;
  char state = 0;
  long parent = 0, group = -1;
  if (std::sscanf(stat.c_str() + name_end + 1, " %c %ld %ld", &state, &parent, &group) != 3) return -1;
  return state == 'Z' ? -1 : static_cast<pid_t>(group);
}

}  // namespace

ProcessGroup::~ProcessGroup() {
  if (reaped_) return;
  signal(SIGKILL);
  reap();
}

void ProcessGroup::signal(int number) const { ::kill(-leader_, number); }

bool ProcessGroup::has_other_members() const {
  const Owned<DIR, ::closedir> proc(::opendir("/proc"));
  if (!proc) return true;  // cannot tell: the group keeps its grace
  while (const dirent* entry = ::readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid == leader_) continue;
    if (group_of(entry->d_name) == leader_) return true;
  }
  return false;
}

int ProcessGroup::reap() {
  int status = 0;
  while (::waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  return status;
}

}  // namespace tessary::process
