#pragma once
// Downloads one file with the host's own HTTP client: the address, with its access token, never leaves the
// process, and a stop request (the window closing) ends the transfer.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

#include "result.hpp"

namespace tessary::update {

struct DownloadLimit {
  std::uint64_t size;                                 // bytes the server said it would send
  std::function<void(std::uint64_t received)> piece;  // after every piece written
  std::chrono::seconds low_speed_time;                // a download moving slower ends after this long
};

// Creates `destination` (which must not exist) and writes the answer's body into it; after an error it may
// hold part of a body or an error page, and the caller deletes it. A body longer than `limit.size` is cut off
// there, with "The update was refused: the download is longer than the declared <n> bytes"; one that ends
// short gives "The update was refused: the download ended after <m> of the declared <n> bytes". Other errors:
// "Failed to download the update: " and the client's text (its stalled_text for a download that stalls), the
// status ("404 Not Found") or the system's text. Any thread.
Status download_file(const std::string& address, const std::filesystem::path& destination, const DownloadLimit& limit,
                     std::stop_token stop);

}  // namespace tessary::update
