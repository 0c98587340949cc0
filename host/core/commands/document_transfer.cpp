#include "commands/document_transfer.hpp"

#include <cstdio>
#include <memory>

#include "diagnostics/logged_error.hpp"
#include "documents/document_server_addresses.hpp"
#include "documents/editor_config.hpp"
#include "documents/image_data_address.hpp"
#include "documents/upload_answer.hpp"
#include "files/regular_file.hpp"
#include "net/http_client.hpp"
#include "text/json_input.hpp"

namespace tessary::commands {
namespace {

using diagnostics::logged_error;

// Larger images are refused rather than turned into a data address a third larger again.
constexpr std::size_t kMaxImageBytes = 64u << 20;
// The editor page and the upload answer are small; a larger answer is not held in memory just to search it.
constexpr std::size_t kMaxAnswerBytes = 16u << 20;

// The file to upload, opened for reading; shared, as a form's file is.
Result<std::shared_ptr<const files::FileDescriptor>> open_upload(const std::string& path) {
  auto file = files::open_regular_file(path);
  if (!file.ok()) return Error{"Failed to open file: " + file.error()};
  return std::make_shared<const files::FileDescriptor>(std::move(file.value()));
}

// One write per line, so lines printed by concurrent calls interleave only whole.
void print_line(const std::string& line) {
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// The body of a response as text, or the logged failure to read it.
Result<std::string> response_text(const net::Response& response) {
  if (response.body_error) return logged_error("Failed to read response text: " + *response.body_error);
  return response.text();
}

Result<nlohmann::json> parse_json(std::string_view text, const std::string& label) {
  auto read = text::read_json<nlohmann::json>(text);
  if (const auto* refusal = std::get_if<text::JsonRefusal>(&read)) return logged_error(label + refusal->description);
  return std::get<nlohmann::json>(std::move(read));
}

Result<nlohmann::json> answer_image(const std::string& path, const files::FileDescriptor& file) {
  const auto too_large = [] { return logged_error("Failed to read image: it is larger than 64 MiB"); };
  if (files::file_size(file) > kMaxImageBytes) return too_large();
  // The size is checked again on what was read: the file may grow meanwhile.
  const std::string content = files::read_up_to(file, kMaxImageBytes + 1);
  if (content.size() > kMaxImageBytes) return too_large();
  const auto type = documents::image_type(content);
  if (!type) return Error{"invalid file type"};
  print_line(path + " is an image");
  return nlohmann::json(documents::image_data_address(*type, content));
}

// The new document's title from the service's editor page.
Result<nlohmann::json> new_document_title(const Result<net::Response>& sent) {
  if (!sent.ok()) return logged_error("Failed to send request: " + sent.error());
  const auto& response = sent.value();
  if (!response.success()) return Error{"Request failed with status: " + response.status_text()};
  const auto page = response_text(response);
  if (!page.ok()) return Error{page.error()};

  const auto config_text = documents::find_editor_config(page.value());
  if (!config_text) {
    print_line("Config object not found in the HTML content.");
    return Error{"Config object not found in the HTML content."};
  }
  const auto config = parse_json(*config_text, "Failed to parse config JSON: ");
  if (!config.ok()) return Error{config.error()};
  const auto title = documents::document_title(config.value());
  if (!title) return Error{"Title or document not found in config object."};
  print_line("Title inside document: " + *title);
  return nlohmann::json(*title);
}

// The stored copy's editor address from the service's answer to an upload.
Result<nlohmann::json> uploaded_file_address(const Result<net::Response>& sent, const std::string& editor_prefix) {
  if (!sent.ok()) return logged_error("Failed to send request: " + sent.error());
  // The status is not looked at: the service's answer decides.
  const auto text = response_text(sent.value());
  if (!text.ok()) return Error{text.error()};
  const auto answer = parse_json(text.value(), "Failed to parse response JSON: ");
  if (!answer.ok()) return Error{answer.error()};
  const auto filename = documents::uploaded_file_name(answer.value());
  if (!filename) return Error{"Filename not found in the response"};
  return nlohmann::json(editor_prefix + *filename);
}

}  // namespace

void fetch_file(const Result<documents::DocumentServer>& server, net::HttpClient& http,
                const nlohmann::json& message, std::stop_token stop, bridge::Answer answer) {
  if (!server.ok()) return answer(logged_error(server.error()));
  const auto address =
      documents::new_document_address(server.value().base_url, message.at("fileExt").get<std::string>());
  http.start({.url = address, .response_body = net::MemoryBody{kMaxAnswerBytes}}, std::move(stop),
             [answer = std::move(answer)](Result<net::Response> sent) { answer(new_document_title(sent)); });
}

void upload_file(const Result<documents::DocumentServer>& server, net::HttpClient& http,
                 const nlohmann::json& message, std::stop_token stop, bridge::Answer answer) {
  const auto path = message.at("filePath").get<std::string>();
  const auto file = open_upload(path);
  if (!file.ok()) return answer(logged_error(file.error()));
  if (documents::is_image(path)) return answer(answer_image(path, *file.value()));
  print_line(path + " is not an image");
  print_line(path);

  if (!server.ok()) return answer(logged_error(server.error()));
  const std::string& base = server.value().base_url;
  net::Request request{
      .url = documents::upload_address(base),
      .post_form = net::FileForm{.part_name = "uploadedFile",
                                 .file_name = path,
                                 .content_type = "text/plain",
                                 // Opened again when the upload's turn comes, since one waiting behind other
                                 // transfers must hold no descriptor; the one opened here closes on return.
                                 .open = [path] { return open_upload(path); }},
      .response_body = net::MemoryBody{kMaxAnswerBytes}};
  http.start(std::move(request), std::move(stop),
             [answer = std::move(answer), prefix = documents::editor_address_prefix(base)](
                 Result<net::Response> sent) { answer(uploaded_file_address(sent, prefix)); });
}

}  // namespace tessary::commands
