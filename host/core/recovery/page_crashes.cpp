/*
 * Chooses what follows the end of the page's process from the time since the previous end, and
 * words it for the log and the page. A reload leaves a notice pending, which the bridge command
 * hands out and clears.
 */
#include "recovery/page_crashes.hpp"

#include <utility>

namespace tessary::recovery {

std::string_view reason_text(PageEnd end) {
  switch (end) {
    case PageEnd::Crashed:
      return "the web engine's process crashed";
    case PageEnd::ExceededMemoryLimit:
      return "the web engine's process used more memory than it may";
    case PageEnd::EndedByHost:
      return "the web engine's process was ended by the application";
  }
  return "the web engine's process ended";
}

PageCrashes::PageCrashes(Clock clock) : clock_(std::move(clock)) {}

CrashResponse PageCrashes::crashed() {
  const auto now = clock_();
  const bool repeated = last_crash_ && now - *last_crash_ < kRepeatWindow;
  // Moved on by repeats too, so the window slides: ends at 0, 50 and 100 seconds give a reload and
  // then two restart pages, while a gap of exactly 60 seconds counts as new.
  last_crash_ = now;
  notice_pending_ = !repeated;
  return repeated ? CrashResponse::ShowRestartPage : CrashResponse::Reload;
}

bool PageCrashes::take_restart_notice() { return std::exchange(notice_pending_, false); }

std::string crash_log_line(PageEnd end, CrashResponse response) {
  return "The interface page stopped: " + std::string(reason_text(end)) +
         (response == CrashResponse::Reload ? "; loading the interface again"
                                            : "; it stopped twice within a minute, showing the restart page");
}

bridge::Command restart_notice_command(PageCrashes& crashes) {
  return {"shell:restarted_after_crash", {}, bridge::RunsOn::MainThread,
          bridge::answering([&crashes](const nlohmann::json&, std::stop_token) -> Result<nlohmann::json> {
            return nlohmann::json(crashes.take_restart_notice());
          })};
}

}  // namespace tessary::recovery
