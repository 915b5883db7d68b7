// The colour names of back-screen choices: each channel is low (0-85),
// middle (86-170) or high (171-255), and each of the 27 combinations has a
// name. Names are Shift_JIS.
#pragma once

#include <optional>
#include <string_view>

#include "graphics/pixel_format.h"

namespace script {

// The name of a colour in the ColourNameTable.
std::string_view colourName(graphics::Rgb colour);

// The table name of the first accepted colour word that `line` begins
// with, or nothing.
std::optional<std::string_view> areaColourWord(std::string_view line);

}  // namespace script
