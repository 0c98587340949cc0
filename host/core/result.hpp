#pragma once
// Every command and helper returns its value or the exact error text that reaches the log and the interface;
// no exception crosses the bridge.
#include <string>
#include <utility>
#include <variant>

namespace tessary {

struct Error {
  std::string text;
};

struct Done {};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  const T& value() const { return std::get<0>(state_); }
  T& value() { return std::get<0>(state_); }
  const std::string& error() const { return std::get<1>(state_).text; }

 private:
  std::variant<T, Error> state_;
};

using Status = Result<Done>;

}  // namespace tessary
