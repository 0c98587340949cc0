#include "commands/document_server_launcher.hpp"

#include <gtest/gtest.h>

#include "fake_keyring.hpp"
#include "provisioning_fixture.hpp"
#include "stand_in_tools.hpp"

namespace {

using tessary::secrets::SecretSource;
using tessary::testing::FixedSecrets;
using tessary::testing::StandInTools;
using tessary::Result;
using tessary::testing::RecordedProvisioning;
using Call = std::vector<std::string>;

constexpr auto kCommand = tessary::provisioning::Command::DocumentServer;

constexpr const char* kSecret = "s3cr3t-jwt-value";

std::string answer_text(const Result<nlohmann::json>& answer) {
  return answer.ok() ? answer.value().get<std::string>() : "error: " + answer.error();
}

std::string run(const SecretSource& secrets, const RecordedProvisioning& recorded = RecordedProvisioning(kCommand)) {
  return answer_text(tessary::commands::run_onlyoffice_docker(secrets, recorded.progress));
}

FixedSecrets with_secret() { return FixedSecrets(FixedSecrets::Values{{"document_server_jwt_secret", kSecret}}); }

// A stand-in docker with an engine that keeps its containers in a file: `ps` lists them, `run` creates one
// unless the name is taken (and keeps the JWT_SECRET it was given), `start` starts one, `exec` answers like the
// container would.
std::string engine_body(const StandInTools& tools, const std::string& run_output = "c0ffee") {
  const std::string containers = tools.file("containers").string();
  return "case \"$1\" in\n"
         "  ps) [ -f '" + containers + "' ] && read id < '" + containers + "' && echo \"$id\";;\n"
         "  run) if [ -f '" + containers + "' ]; then\n"
         "         echo 'Conflict. The container name \"/tessary-document-server\" is already in use' >&2; exit 125\n"
         "       fi\n"
         "       printf '%s' \"$JWT_SECRET\" > '" + tools.file("docker-secret").string() + "'\n"
         "       echo '" + run_output + "' > '" + containers + "'; echo '" + run_output + "';;\n"
         "  start) echo \"$2\";;\n"
         "  exec) echo \"done in $2\"; echo 'a warning' >&2; exit 3;;\n"
         "esac\n";
}

const Call kLookup{"docker", "ps", "-aq", "--filter", "name=^tessary-document-server$"};
const Call kRunStep{"docker", "run", "-i", "-t", "-d", "-p", "80:80", "--restart=always",
                    "-v", "/app/onlyoffice/DocumentServer/logs:/var/log/onlyoffice",
                    "-v", "/app/onlyoffice/DocumentServer/data:/var/www/onlyoffice/Data",
                    "-v", "/app/onlyoffice/DocumentServer/lib:/var/lib/onlyoffice",
                    "-v", "/app/onlyoffice/DocumentServer/db:/var/lib/postgresql",
                    "-e", "JWT_SECRET", "--name", "tessary-document-server", "onlyoffice/documentserver"};

std::vector<Call> service_calls(const std::string& container) {
  return {kLookup,
          {"docker", "exec", container, "sudo", "supervisorctl", "start", "ds:example"},
          {"docker", "exec", container, "sudo", "sed", "s,autostart=false,autostart=true,", "-i",
           "/etc/supervisor/conf.d/ds-example.conf"}};
}

std::vector<Call> joined(std::vector<Call> first, const std::vector<Call>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(RunOnlyofficeDocker, CreatesItsContainerAndStartsTheServiceWithTheSecretOutOfSight) {
  StandInTools tools;
  tools.install("docker", engine_body(tools));
  RecordedProvisioning recorded(kCommand);
  recorded.tracker.begin_run(kCommand);
  EXPECT_EQ(run(with_secret(), recorded), "c0ffee\n");
  EXPECT_EQ(tools.calls(), joined({kLookup, kRunStep}, service_calls("c0ffee")));
  EXPECT_EQ(tools.log(),
            "Starting run_onlyoffice_docker...\n"
            "Looking for the document server container...\n"
            "Creating the document server container...\n"
            "Docker container output: c0ffee\n\n"
            "Getting container ID...\n"
            "Container ID: c0ffee\n"
            "Starting service: ds:example\n"
            "Service start output: exit status 3, stdout: done in c0ffee\n, stderr: a warning\n\n"
            "Service ds:example started\n"
            "Setting autostart for container: c0ffee\n"
            "Set autostart output: exit status 3, stdout: done in c0ffee\n, stderr: a warning\n\n"
            "Autostart set to true\n");
  EXPECT_EQ(StandInTools::read(tools.file("docker-secret")), kSecret);
  EXPECT_EQ(tools.log().find(kSecret), std::string::npos);

  // The user sees the steps in their own words, and the programs' lines come as they print them.
  const auto state = recorded.tracker.current();
  std::vector<std::string> labels;
  for (const auto& step : state["steps"]) labels.push_back(step["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"Starting the document server",
                                              "Downloading the document server (this can take several minutes)",
                                              "Starting the document server"}));
  // The programs of one step in the user's words: the lookup's, the service's and the autostart's lines.
  EXPECT_EQ(state["output"], nlohmann::json({"c0ffee", "done in c0ffee", "a warning", "done in c0ffee", "a warning"}));
}

TEST(RunOnlyofficeDocker, ThreeStartsInARowLeaveOneContainerAndEachAnswersSuccess) {
  StandInTools tools;
  tools.install("docker", engine_body(tools));
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(run(with_secret()), "c0ffee\n");
  }
  EXPECT_EQ(StandInTools::read(tools.file("containers")), "c0ffee\n");
  const Call kStart{"docker", "start", "c0ffee"};
  auto expected = joined({kLookup, kRunStep}, service_calls("c0ffee"));
  for (int again = 0; again < 2; ++again) expected = joined(joined(expected, {kLookup, kStart}), service_calls("c0ffee"));
  EXPECT_EQ(tools.calls(), expected);
  EXPECT_NE(tools.log().find("Looking for the document server container...\nStarting the existing container: c0ffee\n"
                             "Docker container output: c0ffee\n"),
            std::string::npos);
}

TEST(RunOnlyofficeDocker, AContainerThatDoesNotStartEndsTheCommandBeforeItsServiceSteps) {
  StandInTools tools;
  // The engine refuses: no container is listed and none can be created.
  tools.install("docker", "[ \"$1\" = run ] && { echo 'port is already allocated' >&2; exit 125; }; exit 0");
  RecordedProvisioning recorded(kCommand);
  const auto answer = tessary::commands::run_onlyoffice_docker(with_secret(), recorded.progress);
  EXPECT_EQ(answer_text(answer), "error: Docker container failed to start: ");
  EXPECT_EQ(tools.calls(), (std::vector<Call>{kLookup, kRunStep}));
  EXPECT_TRUE(tools.log().ends_with("Docker container output: \nDocker container failed to start: \n"));
  recorded.tracker.end_run(kCommand, answer.error());
  const auto state = recorded.tracker.current();
  EXPECT_EQ(state["status"], "failed");
  EXPECT_EQ(state["steps"].back(), nlohmann::json({{"command", "run_onlyoffice_docker"},
                                                   {"label", "Downloading the document server (this can take several minutes)"},
                                                   {"state", "failed"}}));
  EXPECT_EQ(state["output"], nlohmann::json({"port is already allocated"}));
}

TEST(RunOnlyofficeDocker, DockerThatCannotStartEndsTheCommandWithTheStepsText) {
  struct Case {
    std::string docker_body, answer;
  };
  for (const auto& [body, answer] : std::vector<Case>{
           {"", "error: Failed to execute command: No such file or directory"},
           {"[ \"$1\" = ps ] && /bin/rm \"$0\"; exit 0", "error: Failed to execute command: No such file or directory"},
           {"[ \"$1\" = run ] && /bin/rm \"$0\"; exit 0", "error: Failed to execute docker ps command: No such file or directory"},
           {"[ \"$1\" = ps ] && [ -f \"$0.ran\" ] && /bin/rm \"$0\"; [ \"$1\" = run ] && : > \"$0.ran\"; exit 0",
            "error: Failed to start service: No such file or directory"},
           {"[ \"$1\" = exec ] && /bin/rm \"$0\"; exit 0", "error: Failed to set autostart: No such file or directory"},
       }) {
    SCOPED_TRACE(answer);
    StandInTools tools;
    if (body.empty()) {
      tools.remove("docker");
    } else {
      tools.install("docker", body);
    }
    EXPECT_EQ(run(with_secret()), answer);
    EXPECT_EQ(tools.log().substr(tools.log().size() - answer.size() + 6), answer.substr(7) + "\n");
  }
}

TEST(RunOnlyofficeDocker, ASecretThatCannotBeHadStopsBeforeDocker) {
  StandInTools tools;
  EXPECT_EQ(run(FixedSecrets()), "error: Host setting document_server_jwt_secret is not set");
  EXPECT_EQ(tools.log(), "Starting run_onlyoffice_docker...\nHost setting document_server_jwt_secret is not set\n");
  EXPECT_TRUE(tools.calls().empty());
}

}  // namespace
