#pragma once
// Stand-ins for the provisioning tools (brew, colima, docker, docker-compose, curl, sudo, apt) in a throw-away
// folder that is the only entry of the runner's search path and of the PATH the login shell sets up (a profile
// in the tests' throw-away HOME, SHELL=/bin/sh), so no test reaches the machine's real tools. Each stand-in records
// its arguments and then runs the shell body the test gives it (default: success, no output). Bodies run
// with that PATH alone: they use shell built-ins or absolute paths.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "process/search_path.hpp"
#include "temp_home.hpp"

namespace tessary::testing {

class StandInTools {
 public:
  static constexpr const char* kTools[] = {"brew", "colima", "docker", "docker-compose", "curl", "sudo", "apt"};

  StandInTools() : saved_path_(process::search_path()), saved_shell_(variable("SHELL")) {
    std::filesystem::create_directories(folder());
    for (const char* tool : kTools) install(tool, "exit 0");
    std::ofstream(profile()) << "PATH='" << folder().string() << "'; export PATH\n";
    ::setenv("SHELL", "/bin/sh", 1);
    ::unsetenv("OS");
    process::set_search_path(folder().string());
  }
  ~StandInTools() {
    process::set_search_path(saved_path_);
    restore("SHELL", saved_shell_);
    std::filesystem::remove(profile());
    ::unsetenv("OS");
  }
  StandInTools(const StandInTools&) = delete;
  StandInTools& operator=(const StandInTools&) = delete;

  std::filesystem::path folder() const { return home_.root() / "stand-ins"; }
  // The login shell's profile.
  static std::filesystem::path profile() { return process_home.home() / ".profile"; }
  std::filesystem::path file(const std::string& name) const { return home_.root() / name; }
  std::string log() const { return home_.log_text(); }

  void install(const std::string& tool, const std::string& body) const {
    const auto path = folder() / tool;
    std::ofstream(path) << "#!/bin/sh\n{ printf '%s\\0' '" << tool << "' \"$@\"; printf '\\036\\0'; } >> '"
                        << file("calls").string() << "'\n"
                        << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
  void remove(const std::string& tool) const { std::filesystem::remove(folder() / tool); }

  // Every call in order: the tool's name, then its arguments.
  std::vector<std::vector<std::string>> calls() const {
    std::vector<std::vector<std::string>> result(1);
    const std::string text = read(file("calls"));
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\0', start);
      std::string field = text.substr(start, end - start);
      start = end + 1;
      if (field == "\036") {
        result.emplace_back();
      } else {
        result.back().push_back(std::move(field));
      }
    }
    result.pop_back();
    return result;
  }

  static std::string read(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }

 private:
  static std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  TempHome home_;
  std::string saved_path_;
  std::optional<std::string> saved_shell_;
};

}  // namespace tessary::testing
