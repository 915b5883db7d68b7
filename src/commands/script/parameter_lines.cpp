// Reading a command's own line and its parameter lines.
#include "commands/script/parameter_lines.h"

#include "commands/engine.h"

namespace script {

std::string_view commandLine(const Engine& engine) { return engine.store.line(engine.currentLine); }

std::string_view nextParameterLine(Engine& engine) {
  engine.currentLine += 1;
  return engine.store.line(engine.currentLine);
}

std::string_view parameterLineAhead(const Engine& engine, int offset) {
  return engine.store.line(engine.currentLine + offset);
}

void skipParameterLines(Engine& engine, int count) { engine.currentLine += count; }

}  // namespace script
