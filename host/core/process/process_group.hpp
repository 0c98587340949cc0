#pragma once
// The process group of a program the runner started in a session of its own.
#include <sys/types.h>

namespace tessary::process {

// The leader is reaped only when this ends, so until then its process id, which is also the group's id,
// cannot be reused and signalling the group never reaches a stranger.
class ProcessGroup {
 public:
  explicit ProcessGroup(pid_t leader) : leader_(leader) {}
  ProcessGroup(const ProcessGroup&) = delete;
  ProcessGroup& operator=(const ProcessGroup&) = delete;
  // Kills what is left when the watch failed before reaping: a program is never left behind.
  ~ProcessGroup();

  pid_t leader() const { return leader_; }
  void signal(int number) const;
  // Any member still there besides the leader (which may have exited and wait to be reaped).
  bool has_other_members() const;
  // Waits for the leader and returns its status.
  int reap();

 private:
  pid_t leader_;
  bool reaped_ = false;
};

}  // namespace tessary::process
