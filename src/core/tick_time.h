// Differences of the platform's 32-bit millisecond tick count. The counter
// wraps about every 49.7 days; modular differences carry waits across it.
#pragma once

#include <cstdint>

namespace core {

// Milliseconds from `then` to `now`, modulo 2^32.
constexpr std::uint32_t ticksSince(std::uint32_t now, std::uint32_t then) { return now - then; }

// The same difference read as signed: a `then` slightly ahead of `now` gives
// a small negative value instead of a huge positive one.
constexpr std::int32_t signedTicksSince(std::uint32_t now, std::uint32_t then) {
  return static_cast<std::int32_t>(now - then);
}

}  // namespace core
