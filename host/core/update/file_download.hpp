#pragma once
// Downloads one file with the host's own HTTP client: the address, with its access token, never leaves the
// process, and a stop request (the window closing) ends the transfer.
#include <filesystem>
#include <stop_token>
#include <string>

#include "result.hpp"

namespace tessary::update {

// Creates `destination` (which must not exist) and writes the answer's body into it; after an error it may
// hold part of a body or an error page, and the caller deletes it. Errors:
// "Failed to download the update: " and the client's text, the status ("404 Not Found") or the system's
// text. Any thread.
Status download_file(const std::string& address, const std::filesystem::path& destination, std::stop_token stop);

}  // namespace tessary::update
