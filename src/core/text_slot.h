// Fixed-size, zero-terminated Shift_JIS text slots, the storage unit of the
// interpreter's tables (lines, names, paths).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace core {

template <std::size_t Size>
class TextSlot {
 public:
  static constexpr std::size_t kCapacity = Size - 1;  // bytes before the terminator

  std::string_view view() const { return std::string_view(bytes_.data(), std::strlen(bytes_.data())); }
  bool empty() const { return bytes_[0] == 0; }
  void clear() { bytes_[0] = 0; }
  // Stores at most kCapacity bytes; the rest is cut off.
  void assign(std::string_view text) {
    std::size_t length = text.size() < kCapacity ? text.size() : kCapacity;
    std::memcpy(bytes_.data(), text.data(), length);
    bytes_[length] = 0;
  }
  char* data() { return bytes_.data(); }

 private:
  std::array<char, Size> bytes_{};
};

}  // namespace core
