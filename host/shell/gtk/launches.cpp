/*
 * Holds the files the application is asked to open until the page takes them: a later launch adds
 * to the queue and emits an event without file names, and the page fetches the list by command.
 */
#include "launches.hpp"

#include <cstdio>
#include <utility>

namespace tessary::shell::gtk {

using bridge::Responder;
using nlohmann::json;

void OpenedFiles::add(std::vector<std::string> files) {
  for (auto& file : files) waiting_.push_back(std::move(file));
}

bridge::Command OpenedFiles::take_command() {
  return {"shell:take_opened_files", {}, bridge::RunsOn::MainThread,
          bridge::without_stop([this](const json&, Responder responder) {
            // Empties the queue as it answers; a repeated call with nothing added gets an empty
            // array, not null.
            std::move(responder).resolve(json(std::exchange(waiting_, {})));
          })};
}

void follow_launches(SingleInstance& instance, GtkWindow* window, OpenedFiles& opened, bridge::PageEvents& events) {
  instance.on_launch([window, &opened, &events](std::vector<std::string> files) {
    std::printf("Launched again%s; bringing the window to the front\n", files.empty() ? "" : " with files to open");
    std::fflush(stdout);
    // A minimised or hidden window comes back as well; the user asked for the application.
    gtk_window_present(window);
    if (files.empty()) return;
    // Queued before the event, so a page that asks on receiving it finds them.
    opened.add(std::move(files));
    events.emit(kFilesOpenedEvent, json::object());
  });
}

}  // namespace tessary::shell::gtk
