/*
 * Checks how a PATH is cut out of the output of a login shell, and that a shell which hangs
 * changes nothing. marked_path is tested on plain strings, import_login_shell_path on a real
 * /bin/sh with a prepared profile.
 */
#include "process/login_shell.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "process/search_path.hpp"
#include "stand_in_tools.hpp"

namespace {

using tessary::process::import_login_shell_path;
using tessary::process::marked_path;
using tessary::process::search_path;

TEST(LoginShell, PathIsTakenFromBetweenTheMarkersWhateverTheProfilePrints) {
  struct Case {
    std::string output, path_or_error;
  };
  // The last marked pair counts: with /echoed in the first and /a in the second, the result is /a.
  // An opening marker without its closing one counts as no report.
  for (const auto& [output, expected] : std::vector<Case>{
           {"<<tessary-login-path>>/a:/b<</tessary-login-path>>", "/a:/b"},
           {"Welcome!\nfortune\n<<tessary-login-path>>/a<</tessary-login-path>>bye\n", "/a"},
           {"<<tessary-login-path>>/echoed<</tessary-login-path>>\n<<tessary-login-path>>/a<</tessary-login-path>>", "/a"},
           {"<<tessary-login-path>><</tessary-login-path>>", "the shell reported an empty PATH"},
           {"<<tessary-login-path>>/cut", "the shell did not report a PATH"},
           {"", "the shell did not report a PATH"},
       }) {
    const auto path = marked_path(output);
    EXPECT_EQ(path.ok() ? path.value() : path.error(), expected) << output;
  }
}

TEST(LoginShell, AProfileThatNeverFinishesKeepsTheSearchPath) {
  tessary::testing::StandInTools tools;
  std::ofstream(tools.profile()) << "/bin/sleep 300\n";
  const auto imported = import_login_shell_path({}, std::chrono::milliseconds(300));
  ASSERT_FALSE(imported.ok());
  EXPECT_EQ(imported.error(), "the login shell /bin/sh was ended before it reported a PATH");
  EXPECT_EQ(search_path(), tools.folder().string());
}

}  // namespace
