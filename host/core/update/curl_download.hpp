#pragma once
// Downloads with the curl program. The address carries the access token, so it reaches curl through a config
// on its standard input: argument lists are visible to every local user.
#include <filesystem>
#include <stop_token>
#include <string>

#include "process/program_runner.hpp"
#include "result.hpp"

namespace tessary::update {

// "curl" "-L" "--speed-limit" "1" "--speed-time" "60" "-o" <destination> "--config" "-", its output shared with
// the host's streams; redirects are followed, a download that stalls ends, and an existing file is overwritten.
// Any thread.
process::Outcome download_with_curl(const std::string& address, const std::filesystem::path& destination,
                                    std::stop_token stop);

// Success, "Failed to execute curl: <system's text>" when curl cannot be started, or `failure_text` when it
// ends with an error.
Status judge_download(const process::Outcome& outcome, const std::string& failure_text);

// The line `url = "<address>"` in curl's config syntax, quoted so that no address can add a config line.
std::string curl_config_url_line(const std::string& address);

}  // namespace tessary::update
