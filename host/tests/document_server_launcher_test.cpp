/*
 * Runs the command that brings up the document server container against a scripted docker, and
 * checks its answer, the docker calls in order, the log and the provisioning state shown to the
 * user. Each test installs the script through StandInTools, lets the command run, then compares
 * what was recorded. The script keeps its container in a file, so what one run creates the next
 * run in the same test finds. A successful run looks the container up, creates or starts it, looks
 * it up again, then starts the service and sets autostart through exec. Where the final state
 * matters, begin_run must come before the command and ended_run after it.
 */
#include "commands/document_server_launcher.hpp"

#include <gtest/gtest.h>

#include <fstream>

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

// Folds success and failure into one string, so a single comparison covers both and a mismatch
// prints the error text. The value must be a JSON string, since get<std::string>() throws on
// another type.
std::string answer_text(const Result<nlohmann::json>& answer) {
  return answer.ok() ? answer.value().get<std::string>() : "error: " + answer.error();
}

// The default argument builds a new RecordedProvisioning for each call and lives until the call
// returns, so tests that ignore the progress share no state through it.
std::string run(const SecretSource& secrets, const RecordedProvisioning& recorded = RecordedProvisioning(kCommand)) {
  return answer_text(tessary::commands::run_onlyoffice_docker(secrets, recorded.progress));
}

// The key must be the setting name the command asks for; with no entry under it the command stops
// before docker, as the last test shows.
FixedSecrets with_secret() { return FixedSecrets(FixedSecrets::Values{{"document_server_jwt_secret", kSecret}}); }

// A stand-in docker with an engine that keeps its one container in a file (identifier, image, label): `inspect` shows them, `run` creates one unless the name is taken (keeping the JWT_SECRET it was
// given), `rm` removes it, `start` starts it, `exec` answers like the container would (`exec_body`).
std::string engine_body(const StandInTools& tools, const std::string& run_output = "c0ffee",
                        const std::string& exec_body = "echo \"done in $2\"; echo 'a warning' >&2") {
  // The existence of this file is the engine's whole memory: present means the name is taken,
  // absent means there is no container.
  const std::string containers = tools.file("containers").string();
  // In the run branch, image is overwritten by each argument in turn, so the last one wins, as
  // docker run has the image last here. For --label the loop shifts once more and strips up to the
  // first "=", so "app.tessary.container=document-server" leaves "document-server". The secret is
  // written with printf, without a newline, so it can be compared exactly.
  return "case \"$1\" in\n"
         "  inspect) [ -f '" + containers + "' ] || { echo 'Error: No such container: tessary-document-server' >&2; exit 1; }\n"
         "           /bin/cat '" + containers + "';;\n"
         "  run) if [ -f '" + containers + "' ]; then\n"
         "         echo 'Conflict. The container name \"/tessary-document-server\" is already in use' >&2; exit 125\n"
         "       fi\n"
         "       label=; image=; while [ $# -gt 0 ]; do [ \"$1\" = --label ] && { shift; label=${1#*=}; }; image=$1; shift; done\n"
         "       printf '%s' \"$JWT_SECRET\" > '" + tools.file("docker-secret").string() + "'\n"
         "       echo '" + run_output + "' \"$image\" \"$label\" > '" + containers + "'; echo '" + run_output + "';;\n"
         "  rm) /bin/rm '" + containers + "'; echo \"$3\";;\n"
         "  start) echo \"$2\";;\n"
         "  exec) " + exec_body + ";;\n"
         "esac\n";
}

// A container of our name that someone else made.
void foreign_container(const StandInTools& tools, const std::string& image, const std::string& label) {
  // Has the same field order as the line the run branch writes, because inspect prints the file
  // unchanged. The identifier differs from c0ffee, so the calls show which container was touched.
  std::ofstream(tools.file("containers")) << "beef " << image << " " << label << "\n";
}

// The format prints identifier, image and label on one line; the last two decide whether the
// container is the application's own.
const Call kLookup{"docker", "inspect", "--type", "container", "--format",
                   "{{.Id}} {{.Config.Image}} {{index .Config.Labels \"app.tessary.container\"}}",
                   "tessary-document-server"};
// "-e JWT_SECRET" carries no value, so docker takes it from its own environment and the secret
// stays out of the argument list. The image must stay last: docker would pass anything after it to
// the container as its command.
const Call kRunStep{"docker", "run", "-i", "-t", "-d", "-p", "80:80", "--restart=always",
                    "-v", "/app/onlyoffice/DocumentServer/logs:/var/log/onlyoffice",
                    "-v", "/app/onlyoffice/DocumentServer/data:/var/www/onlyoffice/Data",
                    "-v", "/app/onlyoffice/DocumentServer/lib:/var/lib/onlyoffice",
                    "-v", "/app/onlyoffice/DocumentServer/db:/var/lib/postgresql",
                    "-e", "JWT_SECRET", "--name", "tessary-document-server",
                    "--label", "app.tessary.container=document-server", "onlyoffice/documentserver"};
// Equals the second entry of service_calls("c0ffee"), kept apart for the case where the run ends
// here and autostart is never tried.
const Call kServiceStart{"docker", "exec", "c0ffee", "sudo", "supervisorctl", "start", "ds:example"};

// Begins with a lookup because the command asks for the identifier again after creating or
// starting the container, and hands that one to both exec calls.
std::vector<Call> service_calls(const std::string& container) {
  return {kLookup,
          {"docker", "exec", container, "sudo", "supervisorctl", "start", "ds:example"},
          {"docker", "exec", container, "sudo", "sed", "s,autostart=false,autostart=true,", "-i",
           "/etc/supervisor/conf.d/ds-example.conf"}};
}

// Takes the first list by value, so the caller's list stays as it was and calls can be nested.
std::vector<Call> joined(std::vector<Call> first, const std::vector<Call>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Runs the command as a provisioning run does, ending the run with its outcome; the state the user is shown.
nlohmann::json ended_run(RecordedProvisioning& recorded, const Result<nlohmann::json>& answer) {
  // An empty optional marks success; otherwise the error text becomes the reason in the state.
  recorded.tracker.end_run(kCommand, answer.ok() ? std::nullopt : std::optional<std::string>(answer.error()));
  return recorded.tracker.current();
}

TEST(RunOnlyofficeDocker, CreatesItsContainerAndStartsTheServiceWithTheSecretOutOfSight) {
  StandInTools tools;
  tools.install("docker", engine_body(tools));
  RecordedProvisioning recorded(kCommand);
  recorded.tracker.begin_run(kCommand);
  // The answer is docker's output with its newline kept. That is also why the log below has an
  // empty line after "Docker container output: c0ffee": one newline is docker's, the other the
  // log's.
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
            "Service start output: exit status 0, stdout: done in c0ffee\n, stderr: a warning\n\n"
            "Service ds:example started\n"
            "Setting autostart for container: c0ffee\n"
            "Set autostart output: exit status 0, stdout: done in c0ffee\n, stderr: a warning\n\n"
            "Autostart set to true\n");
  // Shows that the secret did reach docker through the environment, so its absence from the calls
  // and the log doesn't just mean it was never passed.
  EXPECT_EQ(StandInTools::read(tools.file("docker-secret")), kSecret);
  EXPECT_EQ(tools.log().find(kSecret), std::string::npos);

  // The user sees the steps in their own words, and the programs' lines come as they print them.
  const auto state = recorded.tracker.current();
  // The first and third labels are equal: the wording returns to starting once the download step
  // is over. The output compared below belongs to the third step alone, so the c0ffee printed by
  // docker run isn't in it.
  std::vector<std::string> labels;
  for (const auto& step : state["steps"]) labels.push_back(step["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"Starting the document server",
                                              "Downloading the document server (this can take several minutes)",
                                              "Starting the document server"}));
  // The programs of one step in the user's words: the lookup's, the service's and the autostart's lines.
  EXPECT_EQ(state["output"], nlohmann::json({"c0ffee onlyoffice/documentserver document-server", "done in c0ffee", "a warning", "done in c0ffee", "a warning"}));
}

TEST(RunOnlyofficeDocker, ThreeStartsInARowLeaveOneContainerAndEachAnswersSuccess) {
  StandInTools tools;
  tools.install("docker", engine_body(tools));
  // The tools outlive the loop, so the first pass creates the container and the next two find it.
  // A second docker run would exit with 125 because the name is taken.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(run(with_secret()), "c0ffee\n");
  }
  EXPECT_EQ(StandInTools::read(tools.file("containers")), "c0ffee onlyoffice/documentserver document-server\n");
  const Call kStart{"docker", "start", "c0ffee"};
  auto expected = joined({kLookup, kRunStep}, service_calls("c0ffee"));
  // Each later start swaps the run call for a start call and keeps the rest: five calls per pass,
  // fifteen in all.
  for (int again = 0; again < 2; ++again) expected = joined(joined(expected, {kLookup, kStart}), service_calls("c0ffee"));
  EXPECT_EQ(tools.calls(), expected);
  // The output of docker start is logged under the same heading as that of docker run.
  EXPECT_NE(tools.log().find("Looking for the document server container...\nStarting the existing container: c0ffee\n"
                             "Docker container output: c0ffee\n"),
            std::string::npos);
}

TEST(RunOnlyofficeDocker, EveryFailedStepFailsTheRunWithWhatTheProgramSaid) {
  // An empty exec_body or run_body means that part of docker works. The label names the step that
  // must be marked failed, and calls ends with the call that failed, which proves nothing ran
  // after it.
  struct Case {
    std::string name, exec_body, run_body, answer, label;
    std::vector<Call> calls;
  };
  const std::string ours = "c0ffee";
  // Inside the script $1 is exec, $2 the container and $3 sudo, so $4 is the program run in the
  // container. Only that program fails; other exec calls exit with 0 and print nothing.
  const std::string no_service = "[ \"$4\" = supervisorctl ] && { echo 'OCI runtime exec failed: sudo: not found' >&2; exit 126; }; exit 0";
  const std::string no_sed = "[ \"$4\" = sed ] && { echo 'sed: cannot rename' >&2; exit 4; }; exit 0";
  for (const auto& [name, exec_body, run_body, answer, label, calls] : std::vector<Case>{
           {"run refused on standard error", "", "echo 'port is already allocated' >&2; exit 125",
            "Docker container failed to start: port is already allocated",
            "Downloading the document server (this can take several minutes)", {kLookup, kRunStep}},
           {"run refused silently", "", "exit 125",
            "Docker container failed to start: it exited with status 125 and printed nothing",
            "Downloading the document server (this can take several minutes)", {kLookup, kRunStep}},
           {"service does not start", no_service, "",
            "Failed to start service: OCI runtime exec failed: sudo: not found", "Starting the document server",
            {kLookup, kRunStep, kLookup, kServiceStart}},
           {"autostart not set", no_sed, "", "Failed to set autostart: sed: cannot rename", "Starting the document server",
            joined({kLookup, kRunStep}, service_calls(ours))},
       }) {
    SCOPED_TRACE(name);
    StandInTools tools;
    std::string body = engine_body(tools, ours, exec_body.empty() ? "exit 0" : exec_body);
    // Put in front of the engine, so a failing run exits before the engine can write its container
    // file.
    if (!run_body.empty()) body = "[ \"$1\" = run ] && { " + run_body + "; }\n" + body;
    tools.install("docker", body);
    RecordedProvisioning recorded(kCommand);
    recorded.tracker.begin_run(kCommand);
    const auto outcome = tessary::commands::run_onlyoffice_docker(with_secret(), recorded.progress);
    EXPECT_EQ(answer_text(outcome), "error: " + answer);
    EXPECT_EQ(tools.calls(), calls);
    // The answer must be the last line logged, so nothing is reported after the failure.
    EXPECT_TRUE(tools.log().ends_with(answer + "\n"));
    EXPECT_EQ(tools.log().find("Autostart set to true"), std::string::npos);
    // No ✓ for the step that failed, and trying again starts with this command: its tools are there.
    const auto state = ended_run(recorded, outcome);
    EXPECT_EQ(state["steps"].back()["state"], "failed");
    // The state alone doesn't say which step failed; the label does. When the service fails, the
    // download step is already over and the last step is the third.
    EXPECT_EQ(state["steps"].back()["label"], label);
    EXPECT_EQ(state["retry"], "run_onlyoffice_docker");
    EXPECT_EQ(state["reason"], answer);
  }
}

TEST(RunOnlyofficeDocker, DockerThatCannotStartIsNamedAndSendsTryAgainBackToTheToolchain) {
  struct Case {
    std::string docker_body, answer;
  };
  const std::string missing = "docker is not installed or not on PATH";
  // Docker disappears at three moments: before the first call, after the first lookup and after
  // the run. The script deletes itself through $0. A lookup that exits with 0 and prints nothing
  // counts as no container, so the third case gets as far as run; its second lookup then fails,
  // under a different prefix.
  for (const auto& [body, answer] : std::vector<Case>{
           {"", "Failed to execute command: " + missing},
           {"[ \"$1\" = inspect ] && /bin/rm \"$0\"; exit 0", "Failed to execute command: " + missing},
           {"[ \"$1\" = run ] && { /bin/rm \"$0\"; echo c0ffee; }; exit 0", "Failed to execute docker ps command: " + missing},
       }) {
    SCOPED_TRACE(answer);
    StandInTools tools;
    if (body.empty()) {
      tools.remove("docker");
    } else {
      tools.install("docker", body);
    }
    RecordedProvisioning recorded(kCommand);
    recorded.tracker.begin_run(kCommand);
    const auto outcome = tessary::commands::run_onlyoffice_docker(with_secret(), recorded.progress);
    EXPECT_EQ(answer_text(outcome), "error: " + answer);
    EXPECT_TRUE(tools.log().ends_with(answer + "\n"));
    const auto state = ended_run(recorded, outcome);
    EXPECT_EQ(state["command"], "run_onlyoffice_docker");
    // Unlike a docker that runs and fails, a docker that can't be started sends the retry to an
    // earlier command, while the failed command is still the one reported.
    EXPECT_EQ(state["retry"], "my_custom_command");
  }
}

TEST(RunOnlyofficeDocker, AForeignContainerOfOurNameIsNeverStartedOrUsedUntilTheUserHasItReplaced) {
  // Image and label must both match for a container to count as the application's own, so each
  // case breaks at least one of them.
  struct Case {
    std::string image, label;
  };
  for (const auto& [image, label] : std::vector<Case>{
           {"nginx:latest", "<no value>"},                 // another image, no label
           {"onlyoffice/documentserver", "<no value>"},    // the image, but someone else's container
           {"nginx:latest", "document-server"},            // our label on another image
       }) {
    SCOPED_TRACE(image + " " + label);
    StandInTools tools;
    tools.install("docker", engine_body(tools));
    foreign_container(tools, image, label);
    RecordedProvisioning recorded(kCommand);
    recorded.tracker.begin_run(kCommand);
    const auto refused = tessary::commands::run_onlyoffice_docker(with_secret(), recorded.progress);
    EXPECT_EQ(answer_text(refused),
              "error: Found the container tessary-document-server (image " + image +
                  "), which is not the application's own (it lacks the application's label or runs another image); "
                  "it was not started or used. \"Replace it\" removes it and creates the application's own");
    // The lookup is the only call: no start, exec or rm happens without the user's consent.
    EXPECT_EQ(tools.calls(), std::vector<Call>{kLookup});
    auto state = ended_run(recorded, refused);
    // Carries the image of the container that was found, not the application's, so the user can
    // tell what would be removed.
    EXPECT_EQ(state["replace"], nlohmann::json({{"container", "tessary-document-server"}, {"image", image}}));
    EXPECT_EQ(state["steps"].back()["state"], "failed");

    recorded.tracker.begin_run(kCommand);
    const auto replaced = tessary::commands::run_onlyoffice_docker(with_secret(), recorded.progress,
                                                                   tessary::commands::ContainerInTheWay::Replace);
    EXPECT_EQ(answer_text(replaced), "c0ffee\n");
    // The call record spans both runs: the first lookup is from the refused one. The removal uses
    // the identifier beef from the second lookup and must come before run, which would otherwise
    // hit the taken name.
    EXPECT_EQ(tools.calls(),
              joined({kLookup, kLookup, {"docker", "rm", "--force", "beef"}, kRunStep}, service_calls("c0ffee")));
    state = ended_run(recorded, replaced);
    // The state isn't const here, so a missing key reads as null too; either way the offer to
    // replace is gone after success.
    EXPECT_EQ(state["replace"], nullptr);
    EXPECT_NE(tools.log().find("Removing the container tessary-document-server (image " + image + ")...\n"),
              std::string::npos);
  }
}

TEST(RunOnlyofficeDocker, ReplacingLeavesOurOwnContainerAlone) {
  StandInTools tools;
  tools.install("docker", engine_body(tools));
  EXPECT_EQ(run(with_secret()), "c0ffee\n");
  RecordedProvisioning recorded(kCommand);
  // Replace is only permission to remove a foreign container. This one has the right image and
  // label, so it is started again as usual.
  EXPECT_EQ(answer_text(tessary::commands::run_onlyoffice_docker(with_secret(), recorded.progress,
                                                                 tessary::commands::ContainerInTheWay::Replace)),
            "c0ffee\n");
  // Element 1 of a call is the docker subcommand. The loop covers the calls of both runs.
  for (const auto& call : tools.calls()) EXPECT_NE(call.at(1), "rm");
}

TEST(RunOnlyofficeDocker, ASecretThatCannotBeHadStopsBeforeDocker) {
  StandInTools tools;
  const std::string answer = run(FixedSecrets());
  // Only the start and end of the message are compared, because the settings folder between them
  // depends on the machine.
  EXPECT_TRUE(answer.starts_with("error: Host setting document_server_jwt_secret is not set: add \"document_server_jwt_secret\" to "))
      << answer;
  EXPECT_TRUE(answer.ends_with("/com.Tessary-App.dev/settings.json or set the environment variable "
                               "TESSARY_DOCUMENT_SERVER_JWT_SECRET, then start the application again"))
      << answer;
  // substr(7) drops the "error: " that answer_text put in front, leaving the text the command
  // logged.
  EXPECT_EQ(tools.log(), "Starting run_onlyoffice_docker...\n" + answer.substr(7) + "\n");
  EXPECT_TRUE(tools.calls().empty());
}

}  // namespace
