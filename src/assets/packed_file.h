// The whole-file copies of packed games that apply the scrambling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/scrambling.h"

namespace assets {

class GameFolderResolver;

// Make `destination` a scrambled (or plain) copy of the whole of `source`,
// both game file names. A missing, unreadable or empty source, or one longer
// than maxBytes, leaves the destination untouched; false then and when the
// destination cannot be made.
bool byteScrambleCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                      std::size_t maxBytes, std::uint8_t key);
bool wordScrambleCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination,
                      std::size_t maxBytes, std::uint32_t key);
bool plainCopy(GameFolderResolver& folder, std::string_view source, std::string_view destination, std::size_t maxBytes);

}  // namespace assets
