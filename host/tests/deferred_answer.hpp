#pragma once
// Waits for the answer of a command body that answers later, from another thread.
#include <functional>
#include <future>

#include "bridge/command_table.hpp"

namespace tessary::testing {

inline Result<nlohmann::json> answer_of(const std::function<void(bridge::Answer answer)>& start) {
  std::promise<Result<nlohmann::json>> answered;
  auto answer = answered.get_future();
  start([&answered](Result<nlohmann::json> result) { answered.set_value(std::move(result)); });
  return answer.get();
}

}  // namespace tessary::testing
