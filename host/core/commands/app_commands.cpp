#include "commands/app_commands.hpp"

#include "commands/document_server_launcher.hpp"
#include "commands/document_transfer.hpp"
#include "commands/release_update.hpp"
#include "commands/toolchain_installer.hpp"

namespace tessary::commands {

using bridge::answering;
using bridge::ArgumentKind;
using bridge::RunsOn;

namespace {

// Hands the host settings to a command body.
bridge::CommandHandler with_settings(const settings::HostSettings& settings,
                                     Result<nlohmann::json> (*body)(const settings::HostSettings&,
                                                                    const nlohmann::json&, std::stop_token)) {
  return answering([&settings, body](const nlohmann::json& message, std::stop_token stop) {
    return body(settings, message, std::move(stop));
  });
}

// Hands the host settings and the HTTP client to a command body that answers once its request has ended.
bridge::CommandHandler with_http(const settings::HostSettings& settings, net::HttpClient& http,
                                 void (*body)(const settings::HostSettings&, net::HttpClient&, const nlohmann::json&,
                                              std::stop_token, bridge::Answer)) {
  return bridge::answering_later(
      [&settings, &http, body](const nlohmann::json& message, std::stop_token stop, bridge::Answer answer) {
        body(settings, http, message, std::move(stop), std::move(answer));
      });
}

}  // namespace

bridge::CommandTable app_commands(const settings::HostSettings& settings, net::HttpClient& http,
                                  const std::filesystem::path& installed_executable) {
  // The three long commands share one serial lane: they keep their posting order (the document server is
  // started only after the toolchain installer has answered) while the window goes on repainting. The three
  // task commands only start their request on the pool (opening an upload's file may block), and are
  // answered from the HTTP client's thread.
  return {
      {"fetch_file", {{"fileExt", ArgumentKind::Text}}, RunsOn::TaskPool, with_http(settings, http, fetch_file)},
      {"upload_file", {{"filePath", ArgumentKind::Text}}, RunsOn::TaskPool, with_http(settings, http, upload_file)},
      {"fetch_latest", {}, RunsOn::TaskPool, with_http(settings, http, fetch_latest)},
      {"my_custom_command", {}, RunsOn::SerialLane, with_settings(settings, my_custom_command)},
      {"run_onlyoffice_docker", {}, RunsOn::SerialLane, with_settings(settings, run_onlyoffice_docker)},
      {"download_and_install_app", {}, RunsOn::SerialLane,
       answering([&settings, installed_executable](const nlohmann::json& message, std::stop_token stop) {
         return download_and_install_app(settings, installed_executable, message, std::move(stop));
       })},
  };
}

}  // namespace tessary::commands
