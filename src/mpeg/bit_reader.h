// Big-endian bit reader over a byte buffer that never reads outside the buffer, whatever the position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mpeg {

class BitReader {
 public:
  // `bytes` must hold at least 8 bytes; bits past the meaningful data should be zero padding there.
  explicit BitReader(std::span<const std::uint8_t> bytes, std::size_t bitPosition = 0)
      : data_(bytes.data()), lastWindowByte_(bytes.size() - 8), position_(bitPosition) {}

  // The next 57 or more bits, most significant first. Past the buffer the window stays at its last
  // eight bytes, so reads there give stale bits but never leave the buffer.
  std::uint64_t window() const {
    std::size_t byte = position_ >> 3;
    if (byte > lastWindowByte_) { byte = lastWindowByte_; }
    const std::uint8_t* p = data_ + byte;
    const std::uint64_t word = (std::uint64_t{p[0]} << 56) | (std::uint64_t{p[1]} << 48) | (std::uint64_t{p[2]} << 40) |
                               (std::uint64_t{p[3]} << 32) | (std::uint64_t{p[4]} << 24) | (std::uint64_t{p[5]} << 16) |
                               (std::uint64_t{p[6]} << 8) | std::uint64_t{p[7]};
    return word << (position_ & 7);
  }

  // Reads 0 to 32 bits. Two shifts instead of one of 64 - bits: no branch for a read of 0 bits.
  std::uint32_t read(int bits) {
    const auto value = static_cast<std::uint32_t>((window() >> 1) >> (63 - bits));
    position_ += static_cast<std::size_t>(bits);
    return value;
  }

  void skip(std::size_t bits) { position_ += bits; }
  std::size_t position() const { return position_; }
  void setPosition(std::size_t bitPosition) { position_ = bitPosition; }

 private:
  const std::uint8_t* data_;
  std::size_t lastWindowByte_;
  std::size_t position_;
};

}  // namespace mpeg
