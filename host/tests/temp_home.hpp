#pragma once
// Keeps tests away from the real home: the process gets one throw-away HOME (with XDG_CONFIG_HOME inside it),
// set before anything can compute the log path, which is fixed once per process. Each TempHome starts with an
// empty desktop folder and gives the test a fresh folder of its own.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessary::testing {

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path make_temp_folder() {
  char pattern[] = "/tmp/tessary-test-XXXXXX";
  return ::mkdtemp(pattern);
}

class ProcessHome {
 public:
  ProcessHome() : root_(make_temp_folder()) {
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home() / ".config").c_str(), 1);
  }
  ~ProcessHome() { std::filesystem::remove_all(root_); }
  std::filesystem::path home() const { return root_ / "home"; }

 private:
  std::filesystem::path root_;
};

// Initialised before main, like every test's first log line.
inline const ProcessHome process_home;

class TempHome {
 public:
  TempHome() : root_(make_temp_folder()) {
    std::filesystem::remove_all(desktop());
    std::filesystem::create_directories(desktop());
  }
  ~TempHome() {
    std::filesystem::remove_all(root_);
    std::filesystem::remove_all(desktop());
  }
  // A folder of this test's own.
  const std::filesystem::path& root() const { return root_; }
  static std::filesystem::path desktop() { return process_home.home() / "Desktop"; }
  static std::filesystem::path log_path() { return desktop() / "log.txt"; }
  std::string log_text() const { return read_file(log_path()); }

 private:
  std::filesystem::path root_;
};

}  // namespace tessary::testing
