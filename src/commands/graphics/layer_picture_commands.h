// The picture loaders the layer commands share (they read the command line
// and its parameter lines), the option search of the command line, and the
// back-screen map.
#pragma once

#include <optional>
#include <string_view>

#include "graphics/display.h"
#include "graphics/layer_state.h"
#include "script/keyword_row.h"

class Engine;

namespace graphics {

// The command line holds the word (UTF-8), searched Shift_JIS-aware
// anywhere in it; options of the graphics commands are found so.
bool commandLineContains(const Engine& engine, std::string_view wordUtf8);

// What a number line gives when its value does not evaluate (after the report).
enum class OnBadValue { Stop, UseZero };

// The next parameter line as a number. An empty line reports `missing`
// (Shift_JIS) with `missingDetail` and gives nothing; a value that does not
// evaluate is reported with the line.
std::optional<int> numberLine(Engine& engine, std::string_view missing, std::string_view missingDetail,
                              OnBadValue onBadValue);

// Loads the picture named on the next lines into `target` with the options
// of the command line ("追加" keep, "マスク" black transparent, "位置"
// position). `lines` are the file, X and Y lines with their messages. False
// (after a report) when a line is missing or the picture does not load; the
// command composes the frame only after a load.
bool loadLayerPicture(Engine& engine, WorkSurface target, script::LineShape lines);

// Reads a part picture's file, X and Y `lines` and loads the strip. False
// (after a report) when a line is missing or the picture does not load.
bool loadPartPicture(Engine& engine, PartLayerId part, script::LineShape lines);

// Rebuilds ChoiceMapSurface from the back-screen layers that are on.
void composeBackScreen(Engine& engine);

}  // namespace graphics
