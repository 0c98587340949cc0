#include "settings/host_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <future>
#include <thread>
#include <sys/stat.h>

#include "settings/settings_file.hpp"
#include "text/json_input.hpp"
#include "text/log_text.hpp"

#include "log/log_file.hpp"
#include "temp_home.hpp"

namespace {

using tessary::settings::load_host_settings;

struct Fixture {
  tessary::testing::TempHome home;
  std::map<std::string, std::string> environment{{"XDG_CONFIG_HOME", (home.root() / "config").string()}};

  tessary::settings::EnvironmentLookup lookup() const {
    return [this](const std::string& name) -> std::optional<std::string> {
      const auto found = environment.find(name);
      if (found == environment.end()) return std::nullopt;
      return found->second;
    };
  }
  void write_file(const std::string& text) const {
    const auto folder = home.root() / "config" / "com.Tessary-App.dev";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.json") << text;
  }
};

TEST(HostSettings, FileValuesEnvironmentOverridesAndDefaults) {
  Fixture fixture;
  fixture.write_file(R"({"release_server_url": "https://file.example", "release_repo_owner": "owner",
                         "release_access_token": "0123456789abcdef0123456789abcdef01234567"})");
  fixture.environment["TESSARY_RELEASE_SERVER_URL"] = "https://env.example";
  const auto settings = load_host_settings(fixture.lookup()).settings;

  EXPECT_EQ(settings.get("release_server_url"), "https://env.example");
  EXPECT_EQ(settings.get("release_repo_owner"), "owner");
  EXPECT_EQ(settings.get("release_repo_name"), "Tessary-Updater");
  EXPECT_EQ(settings.get("document_server_url"), "http://localhost");
  EXPECT_EQ(settings.get("homebrew_install_script_url"), std::nullopt);
  EXPECT_EQ(fixture.home.log_text(), "");
}

TEST(HostSettings, ConfigFolderFallsBackToHome) {
  const auto path = tessary::settings::settings_file_path([](const std::string& name) -> std::optional<std::string> {
    if (name == "HOME") return "/home/alice";
    return std::nullopt;
  });
  EXPECT_EQ(path, "/home/alice/.config/com.Tessary-App.dev/settings.json");
}

TEST(HostSettings, MissingSettingAnswersItsNameAndLeavesTheLogToTheCommand) {
  Fixture fixture;
  const auto result = load_host_settings(fixture.lookup()).settings.require("release_server_url");
  ASSERT_FALSE(result.ok());
  // The user cannot give a host setting in the interface: the text says where to give it.
  EXPECT_EQ(result.error(), "Host setting release_server_url is not set: add \"release_server_url\" to " +
                                tessary::settings::settings_file_path(tessary::settings::process_environment) +
                                " or set the environment variable TESSARY_RELEASE_SERVER_URL, then start the application again");
  EXPECT_EQ(fixture.home.log_text(), "");
}

TEST(HostSettings, SecretsNeverReachTheLog) {
  const std::string secret = "very-secret-jwt";
  for (const std::string& file : {R"({"document_server_jwt_secret": ")" + secret + R"(", "release_repo_owner": 5})",
                                  R"({"document_server_jwt_secret": ")" + secret + R"(" oops})"}) {
    Fixture fixture;
    fixture.write_file(file);
    const auto settings = load_host_settings(fixture.lookup()).settings;
    tessary::log::log_to_file(settings.summary());
    const auto log = fixture.home.log_text();
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
    EXPECT_NE(log.find("ignored"), std::string::npos) << log;
  }
}

// Secrets are handed on as found, for the keyring to take; the settings and their summary hold none.
TEST(HostSettings, SecretsAreHandedOnAsFoundAndLeftOutOfTheSettings) {
  Fixture fixture;
  fixture.write_file(R"({"release_access_token": "from-file", "document_server_jwt_secret": "jwt-in-file",
                         "release_repo_owner": "owner"})");
  fixture.environment["TESSARY_DOCUMENT_SERVER_JWT_SECRET"] = "s3cr3t";
  const auto loaded = load_host_settings(fixture.lookup());
  EXPECT_EQ(loaded.file_path, tessary::settings::settings_file_path(fixture.lookup()));
  ASSERT_EQ(loaded.secrets.size(), 2u);
  EXPECT_EQ(loaded.secrets.at("document_server_jwt_secret").from_environment, "s3cr3t");
  EXPECT_EQ(loaded.secrets.at("document_server_jwt_secret").from_file, "jwt-in-file");
  EXPECT_EQ(loaded.secrets.at("release_access_token").from_environment, std::nullopt);
  EXPECT_EQ(loaded.secrets.at("release_access_token").from_file, "from-file");
  EXPECT_EQ(loaded.settings.get("document_server_jwt_secret"), std::nullopt);
  EXPECT_EQ(loaded.settings.get("release_access_token"), std::nullopt);

  const auto summary = loaded.settings.summary();
  EXPECT_NE(summary.find("release_repo_name=Tessary-Updater"), std::string::npos);
  EXPECT_NE(summary.find("release_repo_owner=owner"), std::string::npos);
  for (const char* left_out : {"document_server_jwt_secret", "release_access_token", "s3cr3t", "from-file", "jwt-in-file"}) {
    EXPECT_EQ(summary.find(left_out), std::string::npos) << left_out;
  }
}

TEST(HostSettings, LoggedValuesShowNoCredentialsAndForgeNoLines) {
  Fixture fixture;
  fixture.environment["TESSARY_DOCUMENT_SERVER_URL"] = "https://user:pass@word@docs.example:8443/path?q=a@b";
  fixture.environment["TESSARY_RELEASE_REPO_OWNER"] = "owner\nForged line\x1b[31m";
  const auto summary = load_host_settings(fixture.lookup()).settings.summary();
  EXPECT_TRUE(summary.ends_with(" document_server_url=https://***@docs.example:8443/path?q=a@b")) << summary;
  EXPECT_NE(summary.find("release_repo_owner=owner\\nForged line\\x1b[31m "), std::string::npos) << summary;
  EXPECT_EQ(summary.find("pass"), std::string::npos);
}

TEST(LogText, MasksOnlyTheUserInfoOfAnAddress) {
  for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
           {"https://user:secret@host/x", "https://***@host/x"},
           {"http://host/a@b", "http://host/a@b"},
           {"http://host?u=a@b", "http://host?u=a@b"},
           {"user@host", "user@host"},
           {"http://token@host", "http://***@host"},
       }) {
    EXPECT_EQ(tessary::text::mask_address_user_info(text), expected);
  }
}

TEST(LogText, AnAddressAPageChoseIsMaskedEscapedAndCut) {
  const std::string long_data = "data:text/plain," + std::string(1 << 20, 'x');
  for (const auto& [address, expected] : std::vector<std::pair<std::string, std::string>>{
           {"https://user:secret@host/file.pdf", "https://***@host/file.pdf"},
           {"blob:tessary://localhost/1-2", "blob:tessary://localhost/1-2"},
           {"data:text/plain,a\nb", "data:text/plain,a\\nb"},
           {long_data, long_data.substr(0, tessary::text::kLoggedAddressLimit) + "…"},
       }) {
    EXPECT_EQ(tessary::text::loggable_address(address), expected);
  }
}

TEST(HostSettings, AFifoInPlaceOfTheFileIsRefusedWithoutBlocking) {
  Fixture fixture;
  const auto folder = fixture.home.root() / "config" / "com.Tessary-App.dev";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::mkfifo((folder / "settings.json").c_str(), 0600), 0);
  auto loaded = std::async(std::launch::async, [&] { return load_host_settings(fixture.lookup()); });
  ASSERT_EQ(loaded.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "start-up blocked on a FIFO";
  EXPECT_EQ(loaded.get().settings.get("release_repo_name"), "Tessary-Updater");
  EXPECT_NE(fixture.home.log_text().find("settings.json cannot be read: Not a regular file; ignored"), std::string::npos)
      << fixture.home.log_text();
}

TEST(SecretEnvironment, TakesSecretsOutOfTheProcessEnvironment) {
  ::setenv("TESSARY_DOCUMENT_SERVER_JWT_SECRET", "jwt=value", 1);
  ::setenv("TESSARY_RELEASE_ACCESS_TOKEN", "abc", 1);
  ::setenv("TESSARY_RELEASE_SERVER_URL", "https://example", 1);
  ::setenv("OTHER_TOKEN", "kept", 1);
  auto taken = tessary::settings::take_secret_environment();
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<std::string>{"TESSARY_DOCUMENT_SERVER_JWT_SECRET=jwt=value", "TESSARY_RELEASE_ACCESS_TOKEN=abc"}));
  EXPECT_EQ(std::getenv("TESSARY_DOCUMENT_SERVER_JWT_SECRET"), nullptr);
  EXPECT_EQ(std::getenv("TESSARY_RELEASE_ACCESS_TOKEN"), nullptr);
  EXPECT_STREQ(std::getenv("TESSARY_RELEASE_SERVER_URL"), "https://example");
  EXPECT_STREQ(std::getenv("OTHER_TOKEN"), "kept");
  ::unsetenv("TESSARY_RELEASE_SERVER_URL");
  ::unsetenv("OTHER_TOKEN");
}

}  // namespace

namespace {

std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The library's own ordered reader searches the object for every name: minutes for a megabyte of names.
nlohmann::ordered_json ordered(const std::string& text) {
  return std::get<nlohmann::ordered_json>(tessary::text::read_json<nlohmann::ordered_json>(text));
}

// Deep and large files: the host starts with its defaults and says in the log why the file was left out, and
// taking a secret out of it leaves such a file as it is. Within the bounds the file is read and kept whole.
TEST(SettingsFile, DeepAndLargeFilesAreRefusedBeforeAnythingWalksThem) {
  const std::string owner = R"("release_repo_owner": "owner")";
  const std::string many_entries = [] {
    std::string text = "{";
    for (int i = 0; text.size() < tessary::settings::kSettingsFileLimit - 64; ++i) text += "\"k" + std::to_string(i) + "\":1,";
    return text + "\"last\":2}";
  }();
  struct Case {
    std::string file;
    std::string refusal;  // empty: the file is used
  };
  const std::vector<Case> cases{
      {"{" + owner + ", \"notes\": " + nested_arrays(100000) + "}", "is nested deeper than 256 levels"},
      {"{\"notes\": " + nested_arrays(20000) + "}", "is nested deeper than 256 levels"},
      {"{" + owner + "}" + std::string(tessary::settings::kSettingsFileLimit, ' '), "is larger than 1 MiB"},
      {"{" + owner + ", \"notes\": " + nested_arrays(255) + "}", ""},
      {many_entries, ""},
  };
  for (const auto& [file, refusal] : cases) {
    SCOPED_TRACE(file.substr(0, 40));
    Fixture fixture;
    fixture.write_file(file);
    const auto path = tessary::settings::settings_file_path(fixture.lookup());
    auto settings = load_host_settings(fixture.lookup()).settings;
    EXPECT_EQ(settings.get("release_repo_name"), "Tessary-Updater");
    EXPECT_EQ(settings.get("release_repo_owner"),
              refusal.empty() && file.find(owner) != std::string::npos ? std::optional<std::string>("owner") : std::nullopt);
    const std::string logged = refusal.empty() ? "" : "Host settings file " + path + " " + refusal + "; ignored\n";
    EXPECT_EQ(fixture.home.log_text(), logged);

    const std::map<std::string, std::string, std::less<>> secret{{"document_server_jwt_secret", "old"}};
    if (!refusal.empty()) {
      EXPECT_EQ(tessary::settings::remove_settings(path, secret).error(), refusal);
      EXPECT_EQ(tessary::testing::read_file(path), file);
      continue;
    }
    auto with_secret = ordered(file);
    with_secret["document_server_jwt_secret"] = "old";
    fixture.write_file(with_secret.dump());
    ASSERT_TRUE(tessary::settings::remove_settings(path, secret).ok());
    EXPECT_EQ(ordered(tessary::testing::read_file(path)), ordered(file));
  }
}

// The secrets an older version kept go; the other entries stay in their order, and an entry that changed
// since it was read stays too (another instance, or the user, wrote it meanwhile).
TEST(SettingsFile, RemovingSecretsKeepsTheRestInOrderInAFileForTheUserAlone) {
  Fixture fixture;
  fixture.write_file(R"({"release_repo_owner": "owner", "document_server_jwt_secret": "jwt",
                         "document_server_url": "http://localhost:8080", "release_access_token": "changed"})");
  const auto path = tessary::settings::settings_file_path(fixture.lookup());
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const auto removed = tessary::settings::remove_settings(
      path, {{"document_server_jwt_secret", "jwt"}, {"release_access_token", "as read"}, {"absent", "x"}});
  ASSERT_TRUE(removed.ok()) << removed.error();
  EXPECT_EQ(tessary::testing::read_file(path), "{\n  \"release_repo_owner\": \"owner\",\n"
                                               "  \"document_server_url\": \"http://localhost:8080\",\n"
                                               "  \"release_access_token\": \"changed\"\n}\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A settings file that is a link (into a dotfiles folder) stays a link; the file it points to loses the entry.
TEST(SettingsFile, RemovingFromALinkedFileRewritesTheFileItPointsTo) {
  Fixture fixture;
  const auto path = tessary::settings::settings_file_path(fixture.lookup());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const auto real = fixture.home.root() / "dotfiles" / "settings.json";
  std::filesystem::create_directories(real.parent_path());
  std::ofstream(real) << R"({"document_server_jwt_secret": "jwt", "release_repo_owner": "owner"})";
  std::filesystem::create_symlink(real, path);
  ASSERT_TRUE(tessary::settings::remove_settings(path, {{"document_server_jwt_secret", "jwt"}}).ok());
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(tessary::testing::read_file(real), "{\n  \"release_repo_owner\": \"owner\"\n}\n");
}

}  // namespace

namespace {

// The first setting written makes `~/.config` and the settings folder for the user alone; a folder that was
// there keeps its own mode.
TEST(SettingsFile, FoldersItMakesAreTheUsersAlone) {
  tessary::testing::TempHome home;
  const auto existing = home.root() / "home";
  std::filesystem::create_directories(existing);
  ASSERT_EQ(::chmod(existing.c_str(), 0755), 0);
  const auto config = existing / ".config";
  const auto path = (config / "com.Tessary-App.dev" / "settings.json").string();
  ASSERT_TRUE(tessary::settings::write_setting(path, "toolchain_install_consent", "install").ok());
  const auto mode = [](const std::filesystem::path& folder) {
    struct stat info {};
    EXPECT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    return info.st_mode & 0777;
  };
  EXPECT_EQ(mode(config), 0700u);
  EXPECT_EQ(mode(config / "com.Tessary-App.dev"), 0700u);
  EXPECT_EQ(mode(existing), 0755u);
}

}  // namespace
