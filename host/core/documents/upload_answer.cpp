/*
 * Checks each JSON type before reading it, so an answer of another shape gives nullopt instead of
 * an exception.
 */
#include "documents/upload_answer.hpp"

namespace tessary::documents {

std::optional<std::string> uploaded_file_name(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto filename = answer.find("filename");
  if (filename == answer.end() || !filename->is_string()) return std::nullopt;
  return filename->get<std::string>();
}

}  // namespace tessary::documents
