#include "text/json_input.hpp"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessary::text {
namespace {

// Builds the value as the reader reports its parts, refusing a container that would open past the nesting
// bound at once. The reader keeps its own nesting in a list, not on the stack, and so does this builder.
// Object members are gathered in a list and handed to the object when it closes: growing an ordered object
// member by member would copy every value already in it (its entries cannot be moved) and search it for each
// key.
template <typename Json>
class BoundedBuilder {
 public:
  using String = typename Json::string_t;

  bool null() { return put(Json(nullptr)); }
  bool boolean(bool value) { return put(Json(value)); }
  bool number_integer(typename Json::number_integer_t value) { return put(Json(value)); }
  bool number_unsigned(typename Json::number_unsigned_t value) { return put(Json(value)); }
  bool number_float(typename Json::number_float_t value, const String&) { return put(Json(value)); }
  bool string(String& value) { return put(Json(std::move(value))); }
  bool binary(typename Json::binary_t& value) { return put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool key(String& name) {
    open_.back().key = std::move(name);
    return true;
  }
  bool end_object() {
    Open closed = std::move(open_.back());
    open_.pop_back();
    fill(closed.container.template get_ref<typename Json::object_t&>(), std::move(closed.members));
    return put(std::move(closed.container));
  }
  bool end_array() {
    Json closed = std::move(open_.back().container);
    open_.pop_back();
    return put(std::move(closed));
  }

  bool parse_error(std::size_t byte, const std::string&, const nlohmann::json::exception& error) {
    refusal_ = JsonRefusal{false, byte, error.what()};
    return false;
  }

  std::variant<Json, JsonRefusal> result() && {
    if (refusal_) return std::move(*refusal_);
    return std::move(root_);
  }

 private:
  struct Open {
    Json container;
    std::vector<std::pair<String, Json>> members;  // of an object, in the order read
    String key;                                    // of the member being read
  };

  bool open(Json container) {
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonNesting)) {
      refusal_ = JsonRefusal{true, 0, "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels"};
      return false;
    }
    open_.push_back({std::move(container), {}, {}});
    return true;
  }

  bool put(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (auto& parent = open_.back(); parent.container.is_object()) {
      parent.members.emplace_back(std::move(parent.key), std::move(value));
    } else {
      parent.container.push_back(std::move(value));
    }
    return true;
  }

  // A name given twice keeps its first place and its last value, as the library's own reader does.
  static void fill(nlohmann::json::object_t& object, std::vector<std::pair<String, Json>> members) {
    for (auto& [name, value] : members) object.insert_or_assign(std::move(name), std::move(value));
  }
  static void fill(nlohmann::ordered_json::object_t& object, std::vector<std::pair<String, Json>> members) {
    std::unordered_map<std::string_view, std::size_t> first_place;
    std::vector<bool> repeated(members.size(), false);
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto [place, fresh] = first_place.emplace(members[i].first, i);
      if (!fresh) {
        members[place->second].second = std::move(members[i].second);
        repeated[i] = true;
      }
    }
    object.reserve(first_place.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      // The underlying list's own append: the names are known to be distinct.
      if (!repeated[i]) object.emplace_back(std::move(members[i].first), std::move(members[i].second));
    }
  }

  Json root_;
  std::vector<Open> open_;
  std::optional<JsonRefusal> refusal_;
};

}  // namespace

template <typename Json>
std::variant<Json, JsonRefusal> read_json(std::string_view text) {
  BoundedBuilder<Json> builder;
  Json::sax_parse(text, &builder);
  return std::move(builder).result();
}

template std::variant<nlohmann::json, JsonRefusal> read_json(std::string_view text);
template std::variant<nlohmann::ordered_json, JsonRefusal> read_json(std::string_view text);

}  // namespace tessary::text
