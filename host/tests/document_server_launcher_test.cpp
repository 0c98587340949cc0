#include "commands/document_server_launcher.hpp"

#include <gtest/gtest.h>

#include "fake_keyring.hpp"
#include "stand_in_tools.hpp"

namespace {

using tessary::secrets::SecretSource;
using tessary::testing::FixedSecrets;
using tessary::testing::StandInTools;
using Call = std::vector<std::string>;

constexpr const char* kSecret = "s3cr3t-jwt-value";

std::string run(const SecretSource& secrets) {
  const auto answer = tessary::commands::run_onlyoffice_docker(secrets, nlohmann::json::object(), {});
  return answer.ok() ? answer.value().get<std::string>() : "error: " + answer.error();
}

FixedSecrets with_secret() { return FixedSecrets(FixedSecrets::Values{{"document_server_jwt_secret", kSecret}}); }

// A stand-in docker: `run` prints run_output and exits run_status, `ps` prints the listing, `exec` answers
// like the container would. It keeps the JWT_SECRET it was given.
std::string docker_body(const StandInTools& tools, const std::string& run_output, int run_status,
                        const std::string& listing) {
  return "case \"$1\" in\n"
         "  run) printf '%s' \"$JWT_SECRET\" > '" + tools.file("docker-secret").string() + "'\n"
         "       printf '" + run_output + "'; exit " + std::to_string(run_status) + ";;\n"
         "  ps) printf '" + listing + "';;\n"
         "  exec) echo \"done in $2\"; echo 'a warning' >&2; exit 3;;\n"
         "esac\n";
}

const Call kRunStep{"docker", "run", "-i", "-t", "-d", "-p", "80:80", "--restart=always",
                    "-v", "/app/onlyoffice/DocumentServer/logs:/var/log/onlyoffice",
                    "-v", "/app/onlyoffice/DocumentServer/data:/var/www/onlyoffice/Data",
                    "-v", "/app/onlyoffice/DocumentServer/lib:/var/lib/onlyoffice",
                    "-v", "/app/onlyoffice/DocumentServer/db:/var/lib/postgresql",
                    "-e", "JWT_SECRET", "onlyoffice/documentserver"};

std::vector<Call> expected_calls(const std::string& container) {
  return {kRunStep,
          {"docker", "ps", "-aqf", "expose=80/tcp"},
          {"docker", "exec", container, "sudo", "supervisorctl", "start", "ds:example"},
          {"docker", "exec", container, "sudo", "sed", "s,autostart=false,autostart=true,", "-i",
           "/etc/supervisor/conf.d/ds-example.conf"}};
}

TEST(RunOnlyofficeDocker, StartsTheContainerAndItsServiceWithTheSecretOutOfSight) {
  StandInTools tools;
  tools.install("docker", docker_body(tools, "abc123\\n", 0, "\\n  abc123 \\n"));
  EXPECT_EQ(run(with_secret()), "abc123\n");
  EXPECT_EQ(tools.calls(), expected_calls("abc123"));
  EXPECT_EQ(tools.log(),
            "Starting run_onlyoffice_docker...\n"
            "Docker container output: abc123\n\n"
            "Getting container ID...\n"
            "Container ID: abc123\n"
            "Starting service: ds:example\n"
            "Service start output: exit status 3, stdout: done in abc123\n, stderr: a warning\n\n"
            "Service ds:example started\n"
            "Setting autostart for container: abc123\n"
            "Set autostart output: exit status 3, stdout: done in abc123\n, stderr: a warning\n\n"
            "Autostart set to true\n");
  EXPECT_EQ(StandInTools::read(tools.file("docker-secret")), kSecret);
  EXPECT_EQ(tools.log().find(kSecret), std::string::npos);
}

TEST(RunOnlyofficeDocker, ContainerListingAndRunFailures) {
  struct Case {
    std::string label, run_output;
    int run_status;
    std::string listing, container, answer;
  };
  for (const auto& [label, run_output, run_status, listing, container, answer] : std::vector<Case>{
           {"no container listed", "id1\\n", 0, "", "", "id1\n"},
           {"several containers: one argument of several lines", "id3\\n", 0, "id3\\nid2\\nid1\\n", "id3\nid2\nid1",
            "id3\n"},
           // Port 80 taken by an earlier container: the service steps still run against the listed ones.
           {"run step fails", "", 125, "id2\\nid1\\n", "id2\nid1", "error: Docker container failed to start: "},
       }) {
    SCOPED_TRACE(label);
    StandInTools tools;
    tools.install("docker", docker_body(tools, run_output, run_status, listing));
    EXPECT_EQ(run(with_secret()), answer);
    EXPECT_EQ(tools.calls(), expected_calls(container));
    EXPECT_NE(tools.log().find("Container ID: " + container + "\nStarting service: ds:example\n"), std::string::npos);
    if (run_status != 0) {
      EXPECT_EQ(tools.log().substr(tools.log().size() - answer.size() + 6), answer.substr(7) + "\n");
    }
  }
}

TEST(RunOnlyofficeDocker, DockerThatCannotStartEndsTheCommandWithTheStepsText) {
  struct Case {
    std::string docker_body, answer;
  };
  for (const auto& [body, answer] : std::vector<Case>{
           {"", "error: Failed to execute command: No such file or directory"},
           {"[ \"$1\" = run ] && /bin/rm \"$0\"; exit 0", "error: Failed to execute docker ps command: No such file or directory"},
           {"[ \"$1\" = ps ] && /bin/rm \"$0\"; exit 0", "error: Failed to start service: No such file or directory"},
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
