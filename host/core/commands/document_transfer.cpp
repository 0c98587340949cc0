#include "commands/document_transfer.hpp"

#include "commands/not_available.hpp"

namespace tessary::commands {

Result<nlohmann::json> fetch_file(const nlohmann::json& /*message*/) {
  return not_available("fetch_file");
}

Result<nlohmann::json> upload_file(const nlohmann::json& /*message*/) {
  return not_available("upload_file");
}

}  // namespace tessary::commands
