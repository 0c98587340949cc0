#pragma once
// What the host does when the process behind the interface page ends unexpectedly: the first time it loads
// the interface again and has the new page tell the user; a second time within kRepeatWindow it shows a page
// with the reason and a Restart button instead, so a page that ends again at once cannot reload in a loop.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/command_table.hpp"

namespace tessary::recovery {

inline constexpr std::chrono::seconds kRepeatWindow{60};

// Why the web engine says the page's process ended.
enum class PageEnd { Crashed, ExceededMemoryLimit, EndedByHost };

// The reason in plain words, as the log and the restart page give it.
std::string_view reason_text(PageEnd end);

enum class CrashResponse { Reload, ShowRestartPage };

class PageCrashes {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit PageCrashes(Clock clock);

  // Records one end of the page's process and says what to do about it. Main thread only.
  CrashResponse crashed();

  // True once after a crash answered with a reload, so the reloaded page tells the user; false after the
  // restart page, where the user restarts knowingly. Main thread only.
  bool take_restart_notice();

 private:
  Clock clock_;
  std::optional<std::chrono::steady_clock::time_point> last_crash_;
  bool notice_pending_ = false;
};

// The log line for one end of the page's process and what the host does about it.
std::string crash_log_line(PageEnd end, CrashResponse response);

// "shell:restarted_after_crash": true once when the interface was loaded again after its process ended.
// crashes must outlive the table.
bridge::Command restart_notice_command(PageCrashes& crashes);

}  // namespace tessary::recovery
