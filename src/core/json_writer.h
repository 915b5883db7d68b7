// A small streaming JSON writer for state dumps (UTF-8 text in, JSON out).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

class JsonWriter {
 public:
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // Inside an object every value is preceded by its key.
  void key(std::string_view name);
  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(bool flag);
  void value(long long number);
  void value(int number) { value(static_cast<long long>(number)); }
  void null();

  const std::string& text() const { return out_; }

 private:
  void open(char bracket);
  void close(char bracket);
  void separate();
  void writeString(std::string_view text);

  std::string out_;
  // One entry per open container: true once it holds an element.
  std::vector<bool> hasElement_;
  bool afterKey_ = false;
};

}  // namespace core
