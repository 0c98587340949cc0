/*
 * Runs curl as a child process to fetch a file and turns the way it ended into a Status.
 * download_with_curl feeds the line built by curl_config_url_line to curl's standard input, and
 * its outcome is meant for judge_download, which takes the caller's wording for a failed transfer.
 */
#include "update/curl_download.hpp"

#include "net/http_client.hpp"

namespace tessary::update {

std::string curl_config_url_line(const std::string& address) {
  std::string line = "url = \"";
  for (const char c : address) {
    // Inside curl's double quotes a backslash starts an escape, so a"b becomes a\"b, and a line
    // break becomes two plain characters that keep the address on one line.
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '"': line += "\\\""; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      case '\t': line += "\\t"; break;
      default: line.push_back(c);
    }
  }
  return line + "\"\n";
}

process::Outcome download_with_curl(const std::string& address, const std::filesystem::path& destination,
                                    std::stop_token stop) {
  return process::run_program(
      {.name = "curl",
       // The same low-speed limit as the host's own transfers.
       .arguments = {"-L", "--speed-limit", "1", "--speed-time",
                     std::to_string(net::Request::kDefaultLowSpeedTime.count()), "-o", destination.string(),
                     "--config", "-"},
       .standard_input = curl_config_url_line(address)},
      process::Output::Share, {.stop = std::move(stop)});
}

Status judge_download(const process::Outcome& outcome, const std::string& failure_text) {
  if (const auto* failure = std::get_if<process::StartFailure>(&outcome)) {
    return Error{"Failed to execute curl: " + failure->description};
  }
  // With StartFailure ruled out above, std::get finds Ended.
  if (!std::get<process::Ended>(outcome).success) return Error{failure_text};
  return Done{};
}

}  // namespace tessary::update
