#pragma once
// Opening a file the user chose, for reading. Any thread; never blocks on what is not a regular file.
#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_descriptor.hpp"
#include "result.hpp"

namespace tessary::files {

// The open file, or the system's description of why it cannot be read as a regular file ("No such file or
// directory", "Is a directory", ...). A FIFO or a device is refused without waiting for a writer or the device.
Result<FileDescriptor> open_regular_file(const std::string& path);

// The file's current size, 0 when the system cannot tell.
std::size_t file_size(const FileDescriptor& file);

// Reads up to `limit` bytes from the current offset. A read error ends the content where it occurred.
std::string read_up_to(const FileDescriptor& file, std::size_t limit);

// Writes all of `bytes`. An error value holds the system's description.
Status write_all(const FileDescriptor& file, std::string_view bytes);

// The next bytes of the file into `buffer`; 0 at the end. An error value holds the system's description.
Result<std::size_t> read_some(const FileDescriptor& file, char* buffer, std::size_t size);
// The same from `offset`, leaving the file's own offset where it was.
Result<std::size_t> read_some_at(const FileDescriptor& file, char* buffer, std::size_t size, std::size_t offset);

}  // namespace tessary::files
