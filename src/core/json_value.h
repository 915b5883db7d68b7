// A parsed JSON document (UTF-8 text): what the language server reads from
// the editor. Numbers are kept as doubles, as JSON has them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue, std::less<>>;

  JsonValue() = default;
  explicit JsonValue(bool flag) : data_(flag) {}
  explicit JsonValue(double number) : data_(number) {}
  explicit JsonValue(std::string text) : data_(std::move(text)) {}
  explicit JsonValue(Array items) : data_(std::move(items)) {}
  explicit JsonValue(Object members) : data_(std::move(members)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool isNumber() const { return std::holds_alternative<double>(data_); }
  bool isString() const { return std::holds_alternative<std::string>(data_); }
  bool isObject() const { return std::holds_alternative<Object>(data_); }

  // The value's content, or a default when it is of another type.
  double number(double fallback = 0) const;
  const std::string& string() const;
  const Array& array() const;
  const Object& object() const;

  // A member of an object; a null value for anything else or a missing key,
  // so paths can be followed without tests at each step.
  const JsonValue& operator[](std::string_view key) const;

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
};

// Nothing for text that is not one JSON value (surrounding blanks allowed),
// or that nests deeper than 64 levels.
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace core
