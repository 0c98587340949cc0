#include "process/login_shell.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "process/program_runner.hpp"
#include "process/search_path.hpp"

namespace tessary::process {
namespace {

constexpr std::string_view kBegin = "<<tessary-login-path>>";
constexpr std::string_view kEnd = "<</tessary-login-path>>";

std::string login_shell() {
  if (const char* shell = std::getenv("SHELL"); shell != nullptr && *shell != '\0') return shell;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_shell != nullptr && *found->pw_shell != '\0') {
    return found->pw_shell;
  }
  return "/bin/sh";
}

}  // namespace

Result<std::string> marked_path(std::string_view shell_output) {
  const auto begin = shell_output.rfind(kBegin);
  const auto end = begin == std::string_view::npos ? begin : shell_output.find(kEnd, begin);
  if (end == std::string_view::npos) return Error{"the shell did not report a PATH"};
  const auto path = shell_output.substr(begin + kBegin.size(), end - begin - kBegin.size());
  if (path.empty()) return Error{"the shell reported an empty PATH"};
  return std::string(path);
}

Status import_login_shell_path(std::stop_token stop, std::chrono::milliseconds time_limit) {
  const std::string shell = login_shell();
  // printf and "$PATH" mean the same in the Bourne family, zsh and fish; the markers set the value apart
  // from anything the profile prints.
  const std::string script = "printf '%s%s%s' '" + std::string(kBegin) + "' \"$PATH\" '" + std::string(kEnd) + "'";
  const auto outcome =
      run_program({shell, {"-l", "-i", "-c", script}, {}}, Output::Capture, {std::move(stop), time_limit});
  if (const auto* failure = std::get_if<StartFailure>(&outcome)) {
    return Error{"cannot start the login shell " + shell + ": " + failure->description};
  }
  const auto& ended = std::get<Ended>(outcome);
  // What a shell prints after it was told to end is not trusted to be complete.
  if (ended.cut_short) return Error{"the login shell " + shell + " was ended before it reported a PATH"};
  auto path = marked_path(ended.standard_output);
  if (!path.ok()) return Error{"the login shell " + shell + ": " + path.error()};
  set_search_path(std::move(path.value()));
  return Done{};
}

}  // namespace tessary::process
