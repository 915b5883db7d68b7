// Finding the byte key of a packed game from its own files, for games packed
// with a key other than the configured one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace assets {

// Whether the bytes, unscrambled with `key`, read as a scenario: valid
// Shift_JIS, no control characters but tabs and line ends (CR LF or LF, a
// CR only before an LF), an end-of-file byte 0x1A only at the very end, and
// no line longer than a scenario line may be. With `cutShort` the bytes are
// the first ones of a longer file, and the line they end inside is not judged.
bool isPlausibleScenario(std::string_view scrambled, std::uint8_t key, bool cutShort);

// The key of all 256 that makes a plausible scenario of the bytes; among
// several, the one under which most lines are commands ("＃"). Nothing when
// no key does.
std::optional<std::uint8_t> detectScenarioByteKey(std::string_view scrambled, bool cutShort);

// Whether the bytes, unscrambled with `key`, begin like a JPEG file (FF D8 FF).
bool beginsLikeJpeg(std::string_view scrambled, std::uint8_t key);
// The key under which the bytes begin like a JPEG file, if one exists.
std::optional<std::uint8_t> detectJpegByteKey(std::string_view scrambled);

}  // namespace assets
