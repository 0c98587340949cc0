#include "commands/document_transfer.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "settings/host_settings.hpp"

#include <filesystem>
#include <fstream>
#include <optional>

#include "documents/document_server_addresses.hpp"
#include "documents/image_data_address.hpp"
#include "deferred_answer.hpp"
#include "example_service_standin.hpp"
#include "net/file_form.hpp"
#include "temp_home.hpp"

namespace {

using tessary::commands::fetch_file;
using tessary::commands::upload_file;
using tessary::settings::HostSettings;
using tessary::testing::ExampleServiceStandIn;
using tessary::testing::StandInAnswer;
using tessary::testing::TempHome;

struct Outcome {
  std::string answer;  // the value, or "error: " and the error text
  std::string printed;
};

using CommandBody = void (*)(const tessary::Result<tessary::documents::DocumentServer>&, tessary::net::HttpClient&,
                             const nlohmann::json&, std::stop_token, tessary::bridge::Answer);

// base: the document server setting; nothing when it is not set.
Outcome run(CommandBody command, const std::optional<std::string>& base, const nlohmann::json& message) {
  // Without a base the setting is absent from the map, not present and empty. The lookup's result
  // goes to the command even when it is an error, so the command itself has to answer it.
  const auto server = tessary::documents::document_server(
      HostSettings(base ? std::map<std::string, std::string, std::less<>>{{"document_server_url", *base}}
                        : std::map<std::string, std::string, std::less<>>{}));
  tessary::net::HttpClient http;
  ::testing::internal::CaptureStdout();
  // Capturing has to start before this call and end after it. The default stop token can never ask
  // for a stop, so these runs end by themselves.
  const auto result = tessary::testing::answer_of(
      [&](tessary::bridge::Answer answer) { command(server, http, message, {}, std::move(answer)); });
  // Braced initializers are evaluated left to right. The value must be a JSON string; for another
  // JSON type get() throws.
  return {result.ok() ? result.value().get<std::string>() : "error: " + result.error(),
          ::testing::internal::GetCapturedStdout()};
}

// The text after "error: ", as the log holds it.
std::string logged_line(const Outcome& outcome) { return outcome.answer.substr(7) + "\n"; }

// Creates missing parent folders and overwrites an existing file. The temporary stream is closed
// at the end of its statement, so the content is on disk before the path is returned.
std::string write_file(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

std::string page_with(const std::string& script) { return "<html><script>\n" + script + "\n</script></html>"; }

TEST(FetchFile, AnswersTheNewDocumentsTitleOrTheStepThatFailed) {
  struct Case {
    StandInAnswer page;
    std::string answer;
    std::string printed;
    bool logged;
  };
  // 16 * 1,048,576 + 1 = 16,777,217 bytes, one more than the 16 MiB the answer below names.
  const std::string oversized((16u << 20) + 1, 'x');
  // What the table fixes: 201 passes like 200, the first of two config objects wins, and a
  // semicolon inside the title keeps the config from being found at all. A title that is absent or
  // not a string gives the same error. Status and lookup failures are answered without a log line;
  // an unparsable config and an oversized body are logged too.
  for (const auto& [page, answer, printed, logged] : std::vector<Case>{
           {{200, page_with(R"(var config = {"document": {"title": "new.docx"}, "width": "100%"}; var other = {};)")},
            "new.docx", "Title inside document: new.docx\n", false},
           {{201, page_with("config={\"document\":{\"title\":\"first\"}};\nconfig = {\"document\":{\"title\":\"second\"}};")},
            "first", "Title inside document: first\n", false},
           {{404, "missing", "text/html", "Not Found"}, "error: Request failed with status: 404 Not Found", "", false},
           {{503, "", "text/html", "Down For Maintenance"}, "error: Request failed with status: 503 Down For Maintenance",
            "", false},
           {{200, page_with(R"(config = {"document": {"title": "a;b"}};)")},
            "error: Config object not found in the HTML content.", "Config object not found in the HTML content.\n",
            false},
           {{200, page_with(R"(config = {"document": {"name": "new.docx"}};)")},
            "error: Title or document not found in config object.", "", false},
           {{200, page_with(R"(config = {"document": {"title": 7}};)")},
            "error: Title or document not found in config object.", "", false},
           {{200, page_with(R"(config = {"document": {"title": 'new.docx'}};)")}, "error: Failed to parse config JSON: ",
            "", true},
           {{200, oversized}, "error: Failed to read response text: the response body is larger than 16 MiB", "", true},
       }) {
    // A new home for each case, so a line logged by one case can't show up in the next.
    TempHome home;
    ExampleServiceStandIn service;
    service.answer_editor(page);
    const auto outcome = run(fetch_file, service.base(), {{"fileExt", "docx"}});
    // Compares the beginning, because the JSON error continues with the parser's own words.
    EXPECT_TRUE(outcome.answer.starts_with(answer)) << outcome.answer;
    EXPECT_EQ(outcome.printed, printed) << answer;
    EXPECT_EQ(home.log_text(), logged ? logged_line(outcome) : "") << answer;
    // Holds for the failing cases too: each of them fails after the request has reached the
    // service.
    EXPECT_EQ(service.editor_target(), "/example/editor?fileExt=docx");
  }
}

TEST(FetchFile, AMissingDocumentServerSettingIsAnsweredAndLogged) {
  TempHome home;
  const auto outcome = run(fetch_file, std::nullopt, {{"fileExt", "docx"}});
  EXPECT_EQ(outcome.answer, "error: " + tessary::settings::missing_setting("document_server_url"));
  EXPECT_EQ(home.log_text(), logged_line(outcome));
}

TEST(FetchFile, ADocumentServerThatIsNotRunningIsLogged) {
  TempHome home;
  std::string base;
  { base = ExampleServiceStandIn().base(); }  // stopped: nothing listens there any more
  const auto outcome = run(fetch_file, base, {{"fileExt", "xlsx"}});
  // The port is chosen at run time, so the text is compared up to it; the log must still hold the
  // whole message.
  EXPECT_TRUE(outcome.answer.starts_with("error: Failed to send request: Failed to connect to 127.0.0.1 port ")) << outcome.answer;
  EXPECT_EQ(home.log_text(), logged_line(outcome));
}

TEST(DocumentServerAddresses, FollowTheBaseAndEncodeWhatAQueryCannotHold) {
  using namespace tessary::documents;
  EXPECT_EQ(new_document_address("http://localhost", "docx"), "http://localhost/example/editor?fileExt=docx");
  // The slash that ends the base isn't doubled. Space, quotes, #, angle brackets, the newline and
  // both bytes of é (C3 A9) become percent escapes, while %, & and = stay as they are.
  EXPECT_EQ(new_document_address("http://127.0.0.1:8080/", "d o\"c#x<>'\n\xC3\xA9%&="),
            "http://127.0.0.1:8080/example/editor?fileExt=d%20o%22c%23x%3C%3E%27%0A%C3%A9%&=");
  EXPECT_EQ(upload_address("http://localhost"), "http://localhost/example/upload");
  EXPECT_EQ(editor_address_prefix("http://localhost"), "http://localhost/example/editor?fileName=");
}

// The body the service must receive for one file part, given the boundary it announced.
std::string expected_form(const std::string& content_type, const std::string& escaped_name, const std::string& content) {
  const std::string prefix = "multipart/form-data; boundary=";
  EXPECT_TRUE(content_type.starts_with(prefix)) << content_type;
  const auto boundary = content_type.substr(prefix.size());
  // libcurl writes the part's Content-Type before the headers given to it.
  return "--" + boundary + "\r\nContent-Type: text/plain\r\n" +
         "Content-Disposition: form-data; name=\"uploadedFile\"; filename=\"" + escaped_name + "\"\r\n\r\n" + content +
         "\r\n--" + boundary + "--\r\n";
}

TEST(UploadFile, StreamsTheFileAsOneFormPartOfAnnouncedLengthAndAnswersItsEditorAddress) {
  TempHome home;
  struct Case {
    std::string path;
    std::string escaped_name;
  };
  const auto root = home.root().string();
  // The form carries the full path as the file name. In the second case the .png belongs to the
  // folder, so the file must not be taken for an image. Quotes and backslashes get a backslash,
  // and CR LF becomes %0D%0A.
  for (const auto& [path, escaped_name] : std::vector<Case>{
           {root + "/notes", root + "/notes"},
           {root + "/folder.png/notes", root + "/folder.png/notes"},
           {root + "/say \"hi\" \\ bye.docx", root + "/say \\\"hi\\\" \\\\ bye.docx"},
           {root + "/two\r\nX-Injected: yes.txt", root + "/two%0D%0AX-Injected: yes.txt"},
       }) {
    ExampleServiceStandIn service;
    const std::string content = "line one\n\0binary\xFF" + std::string(300000, 'z');
    write_file(path, content);
    const auto outcome = run(upload_file, service.base(), {{"filePath", path}});
    EXPECT_EQ(outcome.answer, service.base() + "/example/editor?fileName=stored.txt");
    EXPECT_EQ(outcome.printed, path + " is not an image\n" + path + "\n");
    const auto upload = service.upload();
    // The length must be announced up front and match the body received, form framing included.
    EXPECT_FALSE(upload.chunked);
    EXPECT_EQ(upload.header("Content-Length"), std::to_string(upload.body.size()));
    EXPECT_EQ(upload.body, expected_form(upload.header("Content-Type"), escaped_name, content)) << path;
  }
  // The home is shared by all cases, so this one check covers every upload above.
  EXPECT_EQ(home.log_text(), "");
}

TEST(UploadFile, TheServicesAnswerDecidesNotItsStatus) {
  TempHome home;
  const auto path = write_file(home.root() / "report.docx", "content");
  struct Case {
    StandInAnswer answer;
    std::string result;
    bool logged;
  };
  // A 500 that carries a filename still succeeds, and its error field is ignored. The filename
  // goes into the address as it is, spaces and parentheses included. JSON without a filename, even
  // an array, is answered but not logged; a body that isn't JSON is logged.
  for (const auto& [answer, result, logged] : std::vector<Case>{
           {{500, R"({"filename": "report (1).docx", "error": "ignored"})", "application/json", "Internal Server Error"},
            "/example/editor?fileName=report (1).docx", false},
           {{200, R"({"file": "report.docx"})", "application/json"}, "error: Filename not found in the response", false},
           {{200, R"(["report.docx"])", "application/json"}, "error: Filename not found in the response", false},
           {{200, "<html>busy</html>", "text/html"}, "error: Failed to parse response JSON: ", true},
       }) {
    // The home outlives the case, so the previous log goes first; remove() doesn't fail when there
    // is none.
    std::filesystem::remove(home.log_path());
    ExampleServiceStandIn service;
    service.answer_upload(answer);
    const auto outcome = run(upload_file, service.base(), {{"filePath", path}});
    // A result that begins with a slash is a path to append to the base, whose port isn't known
    // when the table is written.
    if (result.starts_with("/")) {
      EXPECT_EQ(outcome.answer, service.base() + result);
    } else {
      EXPECT_TRUE(outcome.answer.starts_with(result)) << outcome.answer;
    }
    EXPECT_EQ(home.log_text(), logged ? logged_line(outcome) : "") << result;
  }

  std::filesystem::remove(home.log_path());
  std::string stopped;
  { stopped = ExampleServiceStandIn().base(); }
  const auto outcome = run(upload_file, stopped, {{"filePath", path}});
  EXPECT_TRUE(outcome.answer.starts_with("error: Failed to send request: ")) << outcome.answer;
  EXPECT_EQ(home.log_text(), logged_line(outcome));
}

TEST(UploadFile, AnswersImagesFromTheirOwnContentWithoutARequest) {
  TempHome home;
  ExampleServiceStandIn service;
  const auto root = home.root();
  const std::string png = "\x89PNG\r\n\x1A\n" + std::string(100, '\x01');
  const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(10, 'j');
  struct Case {
    std::string path;
    std::string content;
    std::string answer;
  };
  // The extension counts in any letter case, but the content must fit as well: a .jpg that begins
  // FF D8 FF E1 is refused, and so is an empty .gif. In the JPEG answer FF D8 FF encodes to /9j/
  // and E0 6A 6A to 4Gpq; 14 bytes leave two over, hence the single = at the end.
  for (const auto& [path, content, answer] : std::vector<Case>{
           {(root / "photo.PNG").string(), png, tessary::documents::image_data_address("png", png)},
           {(root / "photo.Jpeg").string(), jpeg, "data:image/jpeg;base64,/9j/4Gpqampqampqamo="},
           {(root / "exif.jpg").string(), "\xFF\xD8\xFF\xE1rest", "error: invalid file type"},
           {(root / "plain.bmp").string(), "BM....", "error: invalid file type"},
           {(root / "empty.gif").string(), "", "error: invalid file type"},
       }) {
    write_file(path, content);
    const auto outcome = run(upload_file, service.base(), {{"filePath", path}});
    EXPECT_EQ(outcome.answer, answer) << path;
    EXPECT_EQ(outcome.printed, answer.starts_with("data:") ? path + " is an image\n" : "") << path;
  }
  // The PNG case above gets its expected value from this same function, so its output is pinned
  // here. The eight signature bytes give iVBORw0KGgo; the last character also takes two bits of
  // the next byte, 01, and those are zero.
  EXPECT_TRUE(tessary::documents::image_data_address("png", png).starts_with("data:image/png;base64,iVBORw0KGgo"));
  // The service was running and reachable, so a count of zero shows that images and refused types
  // are settled locally.
  EXPECT_EQ(service.requests(), 0);
  EXPECT_EQ(home.log_text(), "");
}

TEST(UploadFile, WhatCannotBeOpenedAsARegularFileIsLoggedAndNeverBlocks) {
  TempHome home;
  ExampleServiceStandIn service;
  const auto root = home.root();
  std::filesystem::create_directories(root / "folder.png");
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
  // blocking open would hang the test.
  ASSERT_EQ(::mkfifo((root / "pipe.txt").c_str(), 0600), 0);
  {
    // Larger than any image the command turns into a data address; sparse, so it costs no disk.
    std::ofstream big(root / "huge.jpg", std::ios::binary);
    big << "\xFF\xD8\xFF\xE0";
    big.seekp((64 << 20) + 16);
    big << 'x';
  }
  struct Case {
    std::string path;
    std::string answer;
  };
  // The name with a NUL inside would be cut to huge.jpg by a C call. Invalid argument, not the
  // size error, shows that the whole name is checked before anything is opened.
  for (const auto& [path, answer] : std::vector<Case>{
           {(root / "missing.png").string(), "error: Failed to open file: No such file or directory"},
           {(root / "missing").string(), "error: Failed to open file: No such file or directory"},
           {(root / "folder.png").string(), "error: Failed to open file: Is a directory"},
           {(root / "pipe.txt").string(), "error: Failed to open file: Not a regular file"},
           {"/dev/zero", "error: Failed to open file: Not a regular file"},
           {(root / "huge.jpg").string() + std::string(1, '\0') + ".docx", "error: Failed to open file: Invalid argument"},
           {(root / "huge.jpg").string(), "error: Failed to read image: it is larger than 64 MiB"},
       }) {
    std::filesystem::remove(home.log_path());
    const auto outcome = run(upload_file, service.base(), {{"filePath", path}});
    EXPECT_EQ(outcome.answer, answer);
    EXPECT_EQ(outcome.printed, "");
    EXPECT_EQ(home.log_text(), logged_line(outcome));
  }
  EXPECT_EQ(service.requests(), 0);
}

TEST(FileForm, EscapesFileNamesSoTheyCannotEndTheirHeaderLine) {
  // With CR and LF escaped, the would-be second header stays inside the quoted file name.
  EXPECT_EQ(tessary::net::escape_form_file_name("C:\\a \"b\"\r\nContent-Type: x"),
            "C:\\\\a \\\"b\\\"%0D%0AContent-Type: x");
}

}  // namespace
