// The keyring through the real Secret Service: GNOME Keyring on a private session bus with a throw-away keyring
// (with_secret_service.sh starts it, one mode per test group; ctest runs each group in its own bus).
#include <gtest/gtest.h>
#include <stdio.h>

#include <array>
#include <string>

#include "platform_keyring.hpp"

namespace {

// Runs a shell command line (secret-tool on the same bus); its standard output, or "exit N" when it fails.
std::string shell(const std::string& command, const std::string& input = {}) {
  const std::string line = "printf '%s' '" + input + "' | " + command;
  FILE* pipe = ::popen(line.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer{};
  while (const auto read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  const int status = ::pclose(pipe);
  return status == 0 ? output : "exit " + std::to_string(status);
}

// The README's lines for setting and reading a secret by hand.
constexpr const char* kStoreLine =
    "secret-tool store --label='Tessary-App: release_access_token' "
    "xdg:schema com.Tessary-App.dev.Setting setting release_access_token";
constexpr const char* kLookupLine =
    "secret-tool lookup xdg:schema com.Tessary-App.dev.Setting setting document_server_jwt_secret";

std::string found(const tessary::Result<std::optional<std::string>>& result) {
  if (!result.ok()) return "error: " + result.error();
  return result.value().value_or("(nothing)");
}

TEST(SecretServiceKeyring, StoresFindsAndReplacesEachSettingByName) {
  const auto keyring = tessary::shell::platform_keyring();
  EXPECT_EQ(found(keyring->find("document_server_jwt_secret", {})), "(nothing)");
  ASSERT_TRUE(keyring->store("document_server_jwt_secret", "first", {}).ok());
  ASSERT_TRUE(keyring->store("document_server_jwt_secret", "second", {}).ok());
  EXPECT_EQ(found(keyring->find("document_server_jwt_secret", {})), "second");
  EXPECT_EQ(found(keyring->find("release_access_token", {})), "(nothing)");

  // What the README tells the user to type reaches the host, and what the host stored can be read back by hand.
  EXPECT_EQ(shell(kStoreLine, "0123456789abcdef0123456789abcdef01234567"), "");
  EXPECT_EQ(found(keyring->find("release_access_token", {})), "0123456789abcdef0123456789abcdef01234567");
  EXPECT_EQ(shell(kLookupLine), "second");
}

TEST(SecretServiceKeyring, AStoppedCallEndsAtOnce) {
  const auto keyring = tessary::shell::platform_keyring();
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(keyring->find("release_access_token", stop.get_token()).ok());
  EXPECT_FALSE(keyring->store("release_access_token", "never", stop.get_token()).ok());
}

TEST(LockedKeyring, FindingAndStoringSayTheKeyringIsLocked) {
  const auto keyring = tessary::shell::platform_keyring();
  EXPECT_EQ(found(keyring->find("document_server_jwt_secret", {})), "error: the keyring is locked");
  EXPECT_EQ(keyring->store("document_server_jwt_secret", "value", {}).error(), "the keyring is locked");
}

TEST(NoSecretService, FindingAndStoringSayNoneRuns) {
  const auto keyring = tessary::shell::platform_keyring();
  EXPECT_EQ(found(keyring->find("document_server_jwt_secret", {})),
            "error: no Secret Service is running on the session bus");
  EXPECT_EQ(keyring->store("document_server_jwt_secret", "value", {}).error(),
            "no Secret Service is running on the session bus");
}

}  // namespace
