#pragma once
// What a launch asks of the running application: its window in front, and the files it names opened in the
// workspace, which the page takes when it is ready for them.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "bridge/command_table.hpp"
#include "bridge/page_events.hpp"
#include "single_instance.hpp"

namespace tessary::shell::gtk {

// Sent when a later launch has handed over files; the page then asks for them.
inline constexpr const char* kFilesOpenedEvent = "files_opened";

// The files not taken by the page yet. Main thread only.
class OpenedFiles {
 public:
  explicit OpenedFiles(std::vector<std::string> files) : waiting_(std::move(files)) {}
  void add(std::vector<std::string> files);
  // `shell:take_opened_files`: answers the waiting files and forgets them, so each opens once.
  bridge::Command take_command();

 private:
  std::vector<std::string> waiting_;
};

// Every later launch brings `window` to the front and queues its files; `opened` and `window` must outlive the
// event loop.
void follow_launches(SingleInstance& instance, GtkWindow* window, OpenedFiles& opened, bridge::PageEvents& events);

}  // namespace tessary::shell::gtk
