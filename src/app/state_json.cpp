// The engine state as JSON for headless runs (texts converted to UTF-8).
#include <string>
#include <vector>

#include "app/audio_json.h"
#include "app/headless_session.h"
#include "app/sound_json.h"
#include "commands/wait_rows.h"
#include "core/cp932.h"
#include "core/json_writer.h"
#include "core/tick_time.h"
#include "graphics/layer_state.h"

namespace app {
namespace {

const char* answerName(platform::MessageAnswer answer) {
  switch (answer) {
    case platform::MessageAnswer::Ok: return "ok";
    case platform::MessageAnswer::Yes: return "yes";
    case platform::MessageAnswer::No: return "no";
    case platform::MessageAnswer::Cancel: return "cancel";
  }
  return "ok";
}

void utf8Value(core::JsonWriter& json, std::string_view shiftJis) { json.value(core::shiftJisToUtf8(shiftJis)); }

// The open choice: its options, the highlighted one, the window rectangle and
// the milliseconds left of its time limit (-1 without one).
void choiceJson(core::JsonWriter& json, const Engine& engine, std::uint32_t now) {
  const script::ChoiceMenu& menu = engine.choice;
  json.beginObject();
  json.key("open");
  json.value(engine.wait.choiceWait || engine.wait.backScreenChoiceWait);
  json.key("options");
  json.beginArray();
  if (engine.wait.choiceWait)
    for (int option = 0; option < menu.optionCount; ++option)
      utf8Value(json, menu.optionTexts[static_cast<std::size_t>(option)].view());
  if (engine.wait.backScreenChoiceWait)
    for (int area = 0; area < menu.optionCount; ++area)
      utf8Value(json, menu.areas[static_cast<std::size_t>(area)].colourName.view());
  json.endArray();
  json.key("selection");
  json.value(menu.selection);
  json.key("rect");
  json.beginArray();
  const graphics::Rect window = script::drawnWindowRect(menu);
  for (int value : {window.x, window.y, window.width, window.height}) json.value(value);
  json.endArray();
  json.key("timeLeft");
  if (menu.timeLimitArmed) {
    const long long passed = core::ticksSince(now, menu.timeLimitStart);
    json.value(passed >= menu.timeLimit ? 0LL : menu.timeLimit - passed);
  } else {
    json.value(-1);
  }
  json.endObject();
}

// One named field of a state struct: flags and numbers as they are, texts
// (Shift_JIS) in UTF-8, colours as [r, g, b].
struct FieldWriter {
  core::JsonWriter& json;

  void operator()(std::string_view name, bool flag) const {
    json.key(name);
    json.value(flag);
  }
  void operator()(std::string_view name, int number) const {
    json.key(name);
    json.value(number);
  }
  void operator()(std::string_view name, const std::string& shiftJis) const {
    json.key(name);
    utf8Value(json, shiftJis);
  }
  void operator()(std::string_view name, const graphics::Rgb& colour) const {
    json.key(name);
    json.beginArray();
    for (int channel : {colour.r, colour.g, colour.b}) json.value(channel);
    json.endArray();
  }
  void operator()(std::string_view name, const std::vector<std::string>& shiftJisLines) const {
    json.key(name);
    json.beginArray();
    for (const std::string& line : shiftJisLines) utf8Value(json, line);
    json.endArray();
  }
};

}  // namespace

std::string HeadlessSession::stateJson() const {
  const Engine& engine = *engine_;
  core::JsonWriter json;
  json.beginObject();
  json.key("currentLine");
  json.value(engine.currentLine);
  json.key("lineCount");
  json.value(engine.store.lineCount);
  json.key("depth");
  json.value(engine.callStack.depth);
  json.key("fileNames");
  json.beginArray();
  for (int level = 0; level <= engine.callStack.depth && level < script::kCallLevels; ++level)
    utf8Value(json, engine.callStack.fileNames[static_cast<std::size_t>(level)].view());
  json.endArray();
  const FieldWriter field{json};
  engine.shell.forEachDumpedField(field);
  json.key("clock");
  json.value(static_cast<long long>(platform_.clock()));
  engine.display.forEachDumpedField(field);
  engine.movie.forEachDumpedField(field);
  json.key("windowTitle");
  utf8Value(json, engine.settings.windowTitle.view());
  engine.dispatcherState.forEachDumpedField(field);
  json.key("presentedFrames");
  json.value(platform_.presentedFrames());
  json.key("beeps");
  json.value(platform_.beepCount());

  json.key("wait");
  json.beginObject();
  for (const WaitRow& row : waitRows()) field(row.name, row.holds(engine));
  json.endObject();

  json.key("errors");
  json.beginArray();
  for (const script::ReportedError& error : engine.errorReports.shown) {
    json.beginObject();
    json.key("message");
    utf8Value(json, error.message);
    json.key("detail");
    utf8Value(json, error.detail);
    json.endObject();
  }
  json.endArray();

  json.key("messageBoxes");
  json.beginArray();
  for (const platform::MessageBoxRecord& box : platform_.messageBoxes()) {
    json.beginObject();
    json.key("title");
    json.value(box.title);
    json.key("text");
    json.value(box.text);
    json.key("answer");
    json.value(answerName(box.answer));
    json.endObject();
  }
  json.endArray();

  json.key("variables");
  json.beginObject();
  for (int index = 0; index < engine.variables.count; ++index) {
    json.key(core::shiftJisToUtf8(engine.variables.names[static_cast<std::size_t>(index)].view()));
    json.value(engine.variables.values[static_cast<std::size_t>(index)]);
  }
  json.endObject();
  json.key("strings");
  json.beginObject();
  for (int index = 0; index < engine.strings.count; ++index) {
    json.key(core::shiftJisToUtf8(engine.strings.names[static_cast<std::size_t>(index)].view()));
    utf8Value(json, engine.strings.values[static_cast<std::size_t>(index)].view());
  }
  json.endObject();

  json.key("layers");
  json.beginObject();
  engine.layers.forEachDumpedField(field);
  engine.transitions.forEachDumpedField(field);
  engine.animations.forEachDumpedField(field);
  engine.clickMark.forEachDumpedField(field);
  engine.pseudoCursor.forEachDumpedField(field);
  json.endObject();

  json.key("windows");
  json.beginObject();
  engine.dialogueWindow.forEachDumpedField(field);
  engine.textWindow.forEachDumpedField(field);
  engine.textPage.forEachDumpedField(field);
  engine.textStyle.forEachDumpedField(field);
  engine.typewriter.forEachDumpedField(field);
  json.endObject();
  json.key("variableDisplay");
  json.beginObject();
  engine.variableDisplay.forEachDumpedField(field);
  json.endObject();

  json.key("choice");
  choiceJson(json, engine, platform_.clock());

  json.key("readingAids");
  json.beginObject();
  engine.readingAids.forEachDumpedField(field);
  json.endObject();

  json.key("skip");
  json.beginObject();
  engine.skipMode.forEachDumpedField(field);
  json.key("scope");
  json.value(engine.settings.skipScope == session::SkipScope::All ? "all" : "read");
  json.endObject();

  json.key("volume");
  json.beginObject();
  engine.playerVolume.forEachDumpedField(field);
  json.endObject();

  json.key("notices");
  json.beginObject();
  engine.notices.forEachDumpedField(field);
  json.endObject();

  json.key("sound");
  json.beginObject();
  engine.sound.forEachDumpedField(field);
  writeSoundChannels(json, engine);
  json.endObject();
  writeAudioCapture(json, platform_.audioCapture(), platform_.audioOutputOpen());
  json.endObject();
  return json.text();
}

}  // namespace app
