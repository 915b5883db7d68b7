// One row of the keyword table: the keyword, who carries it out, and the
// shape of what it reads, so the handler and the author's checker take
// their messages from the same place.
#pragma once

#include <span>

class Engine;

namespace script {

struct KeywordRow;
class CommandCheck;

using CommandHandler = void (*)(Engine&, const KeywordRow&);
// The checker's test of a command whose lines depend on its own line or
// follow a rule of their own; without one the checker walks `lines`.
using CommandLineCheck = void (*)(CommandCheck&, const KeywordRow&);

enum class MatchKind {
  BeginsWith,    // plain byte prefix
  ContainsText,  // findText anywhere in the line
};

// What a parameter line holds.
enum class LineKind {
  Any,              // taken and not tested
  Text,             // any text; only an empty one is a mistake, when `missing` says so
  Number,           // an expression
  NumericVariable,  // the name of a declared numeric variable
  StringVariable,   // the name of a declared string variable
  Label,            // a label of this scenario file
  Picture,          // a picture file of the picture folder
  Sound,            // a sound file of the sound folder
  Midi,             // a MIDI file of the MIDI folder
  Mp3,              // an MP3 file of the MP3 folder
  Movie,            // a movie file of the movie folder
  Scenario,         // a scenario file that is run
  PictureFolder,    // the folders the asset names are looked up in
  SoundFolder,
  ScenarioFolder,
  MidiFolder,
  Mp3Folder,
  MovieFolder,
};

// Messages are UTF-8 and are shown byte for byte as the handler does.
struct ParameterLine {
  LineKind kind;
  const char* missing = nullptr;   // for an empty line; null when an empty line is not reported
  const char* missingDetail = "";  // the detail shown with `missing`
  const char* wrong = nullptr;     // a file that is not there, a name not declared, a label not found
};

using LineShape = std::span<const ParameterLine>;

struct KeywordRow {
  int row;              // number of the row; spellings of one row share it; 0 outside the numbered rows
  const char* keyword;  // UTF-8 source spelling
  MatchKind match;
  CommandHandler handler;
  LineShape lines = {};              // the parameter lines after the command line, in order
  CommandLineCheck check = nullptr;  // in place of the walk of `lines`
  bool evenInBlocks = false;         // carried out also inside an open text or declaration block
};

}  // namespace script
