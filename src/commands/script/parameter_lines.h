// The lines a command handler reads: its own line and the parameter lines
// after it. Handlers move through their parameters only with these, so
// currentLine always rests on the last line a command has taken.
#pragma once

#include <string_view>

class Engine;

namespace script {

// The line being executed.
std::string_view commandLine(const Engine& engine);

// Moves currentLine onto the next line and returns that line.
std::string_view nextParameterLine(Engine& engine);

// The line `offset` lines after the current one, without moving.
std::string_view parameterLineAhead(const Engine& engine, int offset);

// Passes over `count` parameter lines without reading them.
void skipParameterLines(Engine& engine, int count);

}  // namespace script
