#pragma once
// A throw-away users folder with one user whose Desktop holds the log file; USER and TESSARY_USERS_DIR
// point at it for the test's lifetime, so no test touches a real desktop.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessary::testing {

class TempHome {
 public:
  TempHome() {
    char pattern[] = "/tmp/tessary-test-XXXXXX";
    root_ = ::mkdtemp(pattern);
    std::filesystem::create_directories(root_ / "tester" / "Desktop");
    ::setenv("TESSARY_USERS_DIR", root_.c_str(), 1);
    ::setenv("USER", "tester", 1);
  }
  ~TempHome() {
    ::unsetenv("TESSARY_USERS_DIR");
    std::filesystem::remove_all(root_);
  }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path log_path() const { return root_ / "tester" / "Desktop" / "log.txt"; }
  std::string log_text() const {
    std::ifstream file(log_path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path root_;
};

}  // namespace tessary::testing
