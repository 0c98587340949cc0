#pragma once
// Reading the stored copy's name out of the example service's answer to an upload.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tessary::documents {

// answer.filename when the answer is an object and "filename" a string.
std::optional<std::string> uploaded_file_name(const nlohmann::json& answer);

}  // namespace tessary::documents
