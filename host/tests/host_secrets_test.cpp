/*
 * Checks where the host's secrets come from, where they end up and what is told when they cannot
 * be stored. Each test fills a Start with a settings file and environment, then has it build a
 * HostSecrets over a FakeKeyring; the value from require is compared first, then the keyring's
 * items, the file, the log and the problems the listener heard. Calling secrets() again on the
 * same Start and keyring plays a restart or a second instance. The Start and the keyring have to
 * outlive each HostSecrets built from them.
 */
#include "secrets/host_secrets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include <nlohmann/json.hpp>

#include "fake_keyring.hpp"
#include "settings/host_settings.hpp"
#include "temp_home.hpp"

namespace {

using tessary::secrets::HostSecrets;
using tessary::secrets::StorageProblem;
using tessary::testing::FakeKeyring;
using namespace std::chrono_literals;

// The two differ when no source has a value: this one is made up by the host, while kToken gives
// the missing-setting error.
constexpr const char* kJwt = "document_server_jwt_secret";
constexpr const char* kToken = "release_access_token";

// One start of the host: the settings as the environment and the file give them, handed to the secrets.
struct Start {
  // Declared before environment, whose initializer calls home.root(); members are initialised in
  // the order of declaration.
  tessary::testing::TempHome home;
  std::map<std::string, std::string> environment{{"XDG_CONFIG_HOME", (home.root() / "config").string()}};
  // Guards told: the listener may be called from another thread while the test reads the list.
  std::mutex mutex;
  std::vector<StorageProblem> told;  // what the listener heard

  std::filesystem::path settings_file() const { return home.root() / "config" / "com.Tessary-App.dev" / "settings.json"; }
  void write_file(const std::string& text) const {
    std::filesystem::create_directories(settings_file().parent_path());
    std::ofstream(settings_file()) << text;
  }
  // Loads the settings afresh on each call, so a second call sees the file as the first run left
  // it. Variables are looked up in the map alone, which keeps the environment of the machine
  // running the tests out of the result. The limit is how long the keyring may take to answer.
  std::unique_ptr<HostSecrets> secrets(FakeKeyring& keyring, std::chrono::milliseconds limit = 2000ms) {
    auto loaded = tessary::settings::load_host_settings([this](const std::string& name) -> std::optional<std::string> {
      const auto found = environment.find(name);
      return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    return std::make_unique<HostSecrets>(keyring, std::move(loaded.secrets), loaded.file_path,
                                         [this](const StorageProblem& problem) {
                                           // The listener captures this Start by pointer, so the
                                           // Start must not be moved or destroyed while the
                                           // secrets exist.
                                           std::lock_guard lock(mutex);
                                           told.push_back(problem);
                                         },
                                         limit);
  }
  std::vector<StorageProblem> heard() {
    std::lock_guard lock(mutex);
    return told;
  }
  // Every file under the configuration folder, for a secret that must not be there.
  std::string config_folder_text() const {
    std::string text;
    const auto folder = home.root() / "config";
    // The folder is absent when no file was ever written, and the directory iterator would throw
    // on a missing path.
    if (!std::filesystem::exists(folder)) return text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) text += tessary::testing::read_file(entry.path());
    }
    return text;
  }
};

// Folds both outcomes into one string, so a single comparison covers value and failure, and a
// failed check prints the error text.
std::string value(const tessary::Result<std::string>& result) { return result.ok() ? result.value() : "error: " + result.error(); }

// 64 lowercase hexadecimal digits, that is 32 bytes. An "error: ..." text from value() fails this
// too, as it holds other characters.
bool is_made_up(const std::string& secret) {
  return secret.size() == 64 && secret.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Where each secret comes from: the environment wins for the run, the file's value moves into the keyring (also
// when the environment overrides it), the keyring gives the rest.
TEST(HostSecrets, TheEnvironmentWinsTheFileMovesIntoTheKeyringAndTheKeyringGivesTheRest) {
  struct Case {
    std::string label;
    // In these fields nullopt means that the place holds no value for the secret.
    std::optional<std::string> environment, file;
    std::optional<std::string> in_keyring_before, expected, in_keyring_after;
  };
  for (const auto& c : std::vector<Case>{
           {"keyring", std::nullopt, std::nullopt, "kept-7", "kept-7", "kept-7"},
           {"file moves", std::nullopt, "old-7", std::nullopt, "old-7", "old-7"},
           {"file replaces the keyring's", std::nullopt, "old-7", "kept-7", "old-7", "old-7"},
           {"environment only", "env-7", std::nullopt, "kept-7", "env-7", "kept-7"},
           {"environment over the file", "env-7", "old-7", std::nullopt, "env-7", "old-7"},
           {"nowhere", std::nullopt, std::nullopt, std::nullopt, "error: " + tessary::settings::missing_setting("release_access_token"),
            std::nullopt},
       }) {
    SCOPED_TRACE(c.label);
    Start start;
    // The secret is written between two ordinary settings, so the comparison below shows that the
    // move takes out this key alone and leaves its neighbours in order.
    start.write_file(R"({"release_repo_owner": "owner", )" +
                     (c.file ? R"("release_access_token": ")" + *c.file + R"(", )" : std::string()) +
                     R"("document_server_url": "http://localhost:8080"})");
    if (c.environment) start.environment["TESSARY_RELEASE_ACCESS_TOKEN"] = *c.environment;
    FakeKeyring keyring(c.in_keyring_before ? FakeKeyring::Items{{kToken, *c.in_keyring_before}} : FakeKeyring::Items{});
    const auto secrets = start.secrets(keyring);

    // Has to come before the checks on keyring, file and log: they have no wait of their own and
    // rely on the file's secret having been dealt with once require returns, even when the
    // environment supplies the value.
    EXPECT_EQ(value(secrets->require(kToken)), c.expected);
    const auto items = keyring.items();
    EXPECT_EQ(items.contains(kToken) ? std::optional<std::string>(items.at(kToken)) : std::nullopt, c.in_keyring_after);
    // ordered_json keeps the keys as they stand in the file, where plain json would sort them;
    // parsing and dumping evens out the whitespace.
    EXPECT_EQ(nlohmann::ordered_json::parse(tessary::testing::read_file(start.settings_file())).dump(),
              R"({"release_repo_owner":"owner","document_server_url":"http://localhost:8080"})");
    // Holds for the "nowhere" case as well: a token nobody supplied is a missing setting, not a
    // fault of the storage.
    EXPECT_EQ(secrets->storage_problem(), std::nullopt);
    EXPECT_TRUE(start.heard().empty());
    const auto log = start.home.log_text();
    // Compares two booleans: the line must be there when the file held the token and must be
    // missing when it did not.
    EXPECT_EQ(log.find("Moved host setting release_access_token from the settings file into the keyring") != std::string::npos,
              c.file.has_value()) << log;
    // Whatever its source, and even when another source overrode it, the value itself may not
    // reach the log.
    for (const auto& secret : {c.environment, c.file, c.in_keyring_before}) {
      if (secret) {
        EXPECT_EQ(log.find(*secret), std::string::npos) << log;
      }
    }
  }
}

// A keyring that cannot take the file's secret: the file keeps it, the run uses it, the log and the listener say
// why, once.
TEST(HostSecrets, AFileSecretTheKeyringCannotTakeStaysInTheFile) {
  Start start;
  const std::string file = R"({"document_server_jwt_secret": "jwt-in-file", "release_access_token": "token-in-file"})";
  start.write_file(file);
  FakeKeyring keyring;
  keyring.refuse("no Secret Service is running on the session bus");
  const auto secrets = start.secrets(keyring);
  EXPECT_EQ(value(secrets->require(kJwt)), "jwt-in-file");
  EXPECT_EQ(value(secrets->require(kToken)), "token-in-file");
  // Compared as raw text, not parsed: a refused move must leave the file exactly as written,
  // spacing included.
  EXPECT_EQ(tessary::testing::read_file(start.settings_file()), file);
  const StorageProblem unavailable{"no Secret Service is running on the session bus"};
  EXPECT_EQ(start.heard(), std::vector<StorageProblem>{unavailable});
  EXPECT_EQ(secrets->storage_problem(), unavailable);
  // Two secrets were waiting to be moved, so one attempt for each would count 2.
  EXPECT_EQ(keyring.calls(), 1) << "a keyring given up on is not asked again";
  const auto log = start.home.log_text();
  EXPECT_NE(log.find("Host setting document_server_jwt_secret stays in the settings file: the keyring cannot take it: "
                     "no Secret Service is running on the session bus\n"),
            std::string::npos) << log;
  EXPECT_NE(log.find("Host setting release_access_token stays in the settings file"), std::string::npos) << log;
  // Both values end in "in-file", so one search covers the two of them.
  EXPECT_EQ(log.find("in-file"), std::string::npos) << log;
}

// A value the keyring could not keep whole (it would be cut at the NUL, and the file's copy removed) stays in the
// file and in use for the run; the log and the listener say why, and the keyring still takes the other secret.
TEST(HostSecrets, AFileSecretHoldingANulStaysInTheFileAndIsReported) {
  Start start;
  start.write_file(R"({"release_access_token": "q7x\u0000q7x", "document_server_jwt_secret": "jwt-in-file"})");
  FakeKeyring keyring;
  const auto secrets = start.secrets(keyring);
  // The length is given because a string built from the bare literal would end at the NUL, as
  // "q7x".
  const std::string with_nul("q7x\0q7x", 7);
  EXPECT_EQ(value(secrets->require(kToken)), with_nul);
  EXPECT_EQ(value(secrets->require(kJwt)), "jwt-in-file");
  EXPECT_EQ(keyring.items(), (FakeKeyring::Items{{kJwt, "jwt-in-file"}}));
  // The other secret has moved out, so the token is the only key left.
  EXPECT_EQ(nlohmann::ordered_json::parse(tessary::testing::read_file(start.settings_file())),
            (nlohmann::ordered_json{{kToken, with_nul}}));
  const std::string reason = "the value of release_access_token in the settings file cannot be moved into the keyring "
                             "(it holds a NUL character), so it stays in the settings file";
  // The second member is set here, where one value cannot be moved; the problems of a keyring that
  // fails as a whole are written without it.
  const StorageProblem kept{reason, true};
  EXPECT_EQ(start.heard(), std::vector<StorageProblem>{kept});
  EXPECT_EQ(secrets->storage_problem(), kept);
  const auto log = start.home.log_text();
  EXPECT_NE(log.find("Host setting release_access_token stays in the settings file: the keyring cannot keep its "
                     "value: it holds a NUL character\n"),
            std::string::npos) << log;
  // The same three letters stand on both sides of the NUL, so a value logged only up to the NUL
  // would be found as well.
  EXPECT_EQ(log.find("q7x"), std::string::npos) << log;
}

// The first start makes the document server's secret and keeps it in the keyring, nowhere else; the next start
// finds it there.
TEST(HostSecrets, AMadeUpSecretIsKeptInTheKeyringAndOutlivesARestart) {
  Start start;
  FakeKeyring keyring;
  std::string made;
  {
    // The inner scope closes the first instance before the second is built; only the keyring and
    // the home folder carry over.
    const auto secrets = start.secrets(keyring);
    made = value(secrets->require(kJwt));
    ASSERT_TRUE(is_made_up(made)) << made;
    EXPECT_EQ(value(secrets->require(kJwt)), made);
  }
  EXPECT_EQ(keyring.items(), (FakeKeyring::Items{{kJwt, made}}));
  EXPECT_EQ(start.config_folder_text().find(made), std::string::npos);
  // Making up a secret must not create a settings file either.
  EXPECT_FALSE(std::filesystem::exists(start.settings_file()));

  const auto restarted = start.secrets(keyring);
  EXPECT_EQ(value(restarted->require(kJwt)), made);
  const auto log = start.home.log_text();
  // The log spans both starts. A later "Generated" line, whatever its ending, would put the last
  // match behind the first.
  EXPECT_EQ(log.find("Generated a new document_server_jwt_secret and stored it in the keyring\n"),
            log.rfind("Generated a new document_server_jwt_secret")) << log;
  EXPECT_NE(log.find("document_server_jwt_secret=(from the keyring)"), std::string::npos) << log;
  EXPECT_EQ(log.find(made), std::string::npos);
}

// No keyring that answers: the made-up secret lives in memory for this run, the listener hears why once, and
// the next start makes another.
TEST(HostSecrets, WithoutAKeyringAMadeUpSecretLastsForTheRunOnly) {
  struct Case {
    std::string label;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*spoil)(FakeKeyring&);
    std::string reason;
  };
  // Three ways to fail: every call refused, only storing refused, and no answer at all. The 100 ms
  // in the last reason is the limit passed to secrets() below.
  for (const auto& c : std::vector<Case>{
           {"no service", [](FakeKeyring& k) { k.refuse("no Secret Service is running on the session bus"); },
            "no Secret Service is running on the session bus"},
           {"locked", [](FakeKeyring& k) { k.refuse_storing("the keyring is locked"); }, "the keyring is locked"},
           {"silent", [](FakeKeyring& k) { k.fall_silent(); }, "the keyring did not answer within 100 ms"},
       }) {
    SCOPED_TRACE(c.label);
    Start start;
    FakeKeyring keyring;
    c.spoil(keyring);
    std::string first;
    {
      const auto secrets = start.secrets(keyring, 100ms);
      // Asked from a second thread so that the wait can be bounded: 10 seconds is far above the
      // 100 ms limit.
      auto made = std::async(std::launch::async, [&] { return value(secrets->require(kJwt)); });
      ASSERT_EQ(made.wait_for(10s), std::future_status::ready) << "a keyring that does not answer is waited for";
      first = made.get();
      ASSERT_TRUE(is_made_up(first)) << first;
      // The secret must be remembered for the run; making one per call would give two parts of the
      // host different values.
      EXPECT_EQ(value(secrets->require(kJwt)), first);
      EXPECT_EQ(secrets->storage_problem(), StorageProblem{c.reason});
      // The token is never made up, and its error stays the one about the missing setting even
      // though the keyring failed.
      EXPECT_EQ(value(secrets->require(kToken)), "error: " + tessary::settings::missing_setting("release_access_token"));
    }
    // One entry, although two secrets were asked for.
    EXPECT_EQ(start.heard(), std::vector<StorageProblem>{{c.reason}});
    EXPECT_TRUE(keyring.items().empty());
    EXPECT_EQ(start.config_folder_text().find(first), std::string::npos);
    const auto log = start.home.log_text();
    EXPECT_NE(log.find("Secrets cannot be stored: " + c.reason +
                       "; a secret made up in this run lasts until the application closes\n"),
              std::string::npos) << log;
    EXPECT_NE(log.find("Generated a new document_server_jwt_secret for this run only\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(first), std::string::npos);

    // The keyring is still spoiled and the first instance is gone, so nothing can hand over the
    // earlier secret.
    const auto restarted = start.secrets(keyring, 100ms);
    const std::string second = value(restarted->require(kJwt));
    EXPECT_TRUE(is_made_up(second)) << second;
    EXPECT_NE(second, first);
  }
}

// Making the secrets never waits on the keyring, and closing the host does not wait for a keyring that never
// answers: the call under way is stopped.
TEST(HostSecrets, NeitherStartNorCloseWaitsForASilentKeyring) {
  Start start;
  FakeKeyring keyring;
  keyring.fall_silent();
  auto closed = std::async(std::launch::async, [&] {
    // With a limit of ten minutes, running out of time cannot be what ends the call within the 10
    // seconds allowed. The loop holds until a call has reached the keyring, so the secrets are
    // destroyed with that call under way.
    const auto secrets = start.secrets(keyring, std::chrono::minutes(10));
    while (keyring.calls() == 0) std::this_thread::sleep_for(1ms);
    return secrets->storage_problem();
  });
  ASSERT_EQ(closed.wait_for(10s), std::future_status::ready) << "closing waited for the keyring";
  // A call that is still waiting does not count as a storage problem yet.
  EXPECT_EQ(closed.get(), std::nullopt);
  EXPECT_TRUE(start.heard().empty()) << "closing is no reason to tell the user anything";
}

// Two instances that need the document server at the same time, neither with a secret: both must use the same.
TEST(HostSecrets, InstancesMakingTheSecretAtOnceAllUseTheFirstOneStored) {
  // Repeated because the threads interleave differently each time.
  for (int round = 0; round < 10; ++round) {
    Start start;
    FakeKeyring keyring;
    // Slower calls widen the gap between finding no secret and storing one, which is where the two
    // instances can collide.
    keyring.slow_down(5ms);
    const auto first = start.secrets(keyring);
    const auto second = start.secrets(keyring);
    auto a = std::async(std::launch::async, [&] { return value(first->require(kJwt)); });
    auto b = std::async(std::launch::async, [&] { return value(second->require(kJwt)); });
    const std::string made = a.get();
    ASSERT_TRUE(is_made_up(made)) << made;
    // Either instance may store first; the other has to give up its own value and return the
    // stored one.
    ASSERT_EQ(b.get(), made) << "round " << round;
    EXPECT_EQ(keyring.items(), (FakeKeyring::Items{{kJwt, made}}));
  }
}

}  // namespace
