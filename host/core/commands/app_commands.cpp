#include "commands/app_commands.hpp"

#include "commands/document_server_launcher.hpp"
#include "commands/document_transfer.hpp"
#include "commands/release_update.hpp"
#include "commands/toolchain_installer.hpp"

namespace tessary::commands {

using bridge::answering;
using bridge::ArgumentKind;
using bridge::RunsOn;

bridge::CommandTable app_commands() {
  // The three long commands share one serial lane: they keep their posting order (the document server is
  // started only after the toolchain installer has answered) while the window goes on repainting.
  return {
      {"fetch_file", {{"fileExt", ArgumentKind::Text}}, RunsOn::TaskPool, answering(fetch_file)},
      {"upload_file", {{"filePath", ArgumentKind::Text}}, RunsOn::TaskPool, answering(upload_file)},
      {"fetch_latest", {}, RunsOn::TaskPool, answering(fetch_latest)},
      {"my_custom_command", {}, RunsOn::SerialLane, answering(my_custom_command)},
      {"run_onlyoffice_docker", {}, RunsOn::SerialLane, answering(run_onlyoffice_docker)},
      {"download_and_install_app", {}, RunsOn::SerialLane, answering(download_and_install_app)},
  };
}

}  // namespace tessary::commands
